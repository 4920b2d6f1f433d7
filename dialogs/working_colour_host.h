#pragma once
// What the palette window needs of the main window: the working colour, and
// the GIMP palette files, which go through the main window's palette so that
// they keep its hand-over rule. The palette window sits below the main window
// and must not include it.
#include <array>

class QWidget;

namespace pigmora {

class WorkingColourHost {
 public:
  // red, green, blue, each 0..255
  virtual std::array<int, 3> GetWorkingColour() const = 0;
  virtual void SetWorkingColour(int r, int g, int b) = 0;
  // Dialogs and messages are shown over `parent`.
  virtual void ExportGimpPalette(QWidget* parent) = 0;
  virtual void ImportGimpPalette(QWidget* parent) = 0;

 protected:
  ~WorkingColourHost() = default;
};

}  // namespace pigmora
