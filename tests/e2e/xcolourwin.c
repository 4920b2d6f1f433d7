/* Shows a plain window of one colour until it is killed: another program's
   window for the screen picker to read.
     xcolourwin X Y WIDTH HEIGHT RRGGBB */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: xcolourwin X Y WIDTH HEIGHT RRGGBB\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "xcolourwin: no display\n");
    return 1;
  }
  /* On a 24-bit TrueColor screen a pixel value is the colour itself. */
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), atoi(argv[1]), atoi(argv[2]),
                                 (unsigned)atoi(argv[3]), (unsigned)atoi(argv[4]), 0, 0,
                                 strtoul(argv[5], NULL, 16));
  XStoreName(d, w, "xcolourwin");
  XMapWindow(d, w);
  XSync(d, False);
  for (;;) pause();
}
