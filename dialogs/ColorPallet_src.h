#pragma once
// The palette window: a small modeless window that lives for the whole run.
#include <QWidget>

namespace pigmora {

class TColorPallet : public QWidget {
 public:
  explicit TColorPallet(QWidget* parent = nullptr);
};

}  // namespace pigmora
