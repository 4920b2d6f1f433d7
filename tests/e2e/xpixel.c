/* Prints the colour of one pixel of the X screen as RRGGBB, read from the
   X server itself, so the end-to-end test sees what a user would see.
     xpixel X Y */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: xpixel X Y\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "xpixel: no display\n");
    return 1;
  }
  XImage* img = XGetImage(d, DefaultRootWindow(d), atoi(argv[1]), atoi(argv[2]), 1, 1, AllPlanes,
                          ZPixmap);
  if (!img) return 1;
  printf("%06lX\n", XGetPixel(img, 0, 0) & 0xFFFFFFUL);
  XDestroyImage(img);
  XCloseDisplay(d);
  return 0;
}
