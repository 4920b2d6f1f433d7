#pragma once
// What the colour space editor needs of the main window: the working colour,
// and undo steps that span several settings of it, so that a drag of one of
// the editor's sliders is one step. The editor sits below the main window and
// must not include it.
#include <QString>
#include <array>

namespace pigmora {

class ColourEditorHost {
 public:
  // red, green, blue, each 0..255
  virtual std::array<int, 3> GetWorkingColour() const = 0;
  // As the user sets it: the selected target, the preview, the copy hints
  // and the other windows follow.
  virtual void SetWorkingColour(int r, int g, int b) = 0;
  // Every setting between the two is one step called name.
  virtual void BeginStep(const QString& name) = 0;
  virtual void EndStep() = 0;

 protected:
  ~ColourEditorHost() = default;
};

}  // namespace pigmora
