#pragma once
// What the palette window needs of the window that owns the working colour.
// The palette window sits below the main window and must not include it.
#include <array>

namespace pigmora {

class WorkingColourHost {
 public:
  // red, green, blue, each 0..255
  virtual std::array<int, 3> GetWorkingColour() const = 0;
  virtual void SetWorkingColour(int r, int g, int b) = 0;

 protected:
  ~WorkingColourHost() = default;
};

}  // namespace pigmora
