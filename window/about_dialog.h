#pragma once
#include <QDialog>
#include <QPointer>

// The one about box of the run: a line that names the program and credits it,
// and an "OK" button that hides the box. It is made at the first request and
// never destroyed while its window lives.
class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  // The one box, made with this owner at the first call; later calls return
  // the same box and do not use their owner.
  static AboutDialog& getInstance(QWidget& owner);

 private:
  explicit AboutDialog(QWidget& owner);

  // Cleared by Qt when the owner takes the box down with it, so that a new
  // window gets a box of its own rather than a dangling one.
  static QPointer<AboutDialog> instance;
};

// The click handler of the about box's "OK" button.
class AboutOkListener {
 public:
  explicit AboutOkListener(AboutDialog& dialog) : dialog(dialog) {}
  void operator()() const { dialog.hide(); }

 private:
  AboutDialog& dialog;
};
