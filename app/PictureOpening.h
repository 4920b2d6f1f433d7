#pragma once
// Opening a picture through the decode helper while the window goes on
// answering: the helper's socket is watched, the wait cursor shows once it
// takes a while, Escape gives up, and the hard limit ends the helper.
#include <QObject>
#include <QString>
#include <functional>

class QShortcut;
class QSocketNotifier;
class QTimer;
class QWidget;

namespace pigmora {

class TSpiload;

class PictureOpening : public QObject {
  Q_OBJECT

 public:
  enum class Outcome { kDecoded, kFailed, kCancelled };
  // done is called once, when the picture is in the host's DecodedPicture,
  // could not be read, or the user gave up; never from Start itself when
  // the file needs the helper.
  PictureOpening(TSpiload& host, QWidget* window, std::function<void(Outcome)> done);
  // Ends an opening still under way; done is not called then.
  ~PictureOpening() override;

  void Start(const QString& path);
  bool Pending() const { return notifier_ != nullptr; }

 private:
  void Continue();
  void Finish(Outcome outcome);

  TSpiload& host_;
  QWidget* window_;
  std::function<void(Outcome)> done_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* cursorTimer_;
  QTimer* limitTimer_;
  QShortcut* escape_ = nullptr;
  bool cursorShown_ = false;
};

}  // namespace pigmora
