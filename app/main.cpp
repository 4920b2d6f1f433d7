#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Pigmora");
  QWidget w;
  w.setWindowTitle("Pigmora");
  w.setFixedSize(478, 314);
  w.show();
  return QApplication::exec();
}
