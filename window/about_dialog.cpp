/*
 * Builds the program's single modal about box the first time it is asked for, owned by the given
 * widget, with a centred credit line and a centred OK button that hides the box.
 */
#include "about_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<AboutDialog> AboutDialog::instance;

AboutDialog& AboutDialog::getInstance(QWidget& owner) {
  // The pointer is null at the first call and again once the owner has destroyed the box, so only
  // then is a new box made.
  if (!instance) instance = new AboutDialog(owner);
  return *instance;
}

AboutDialog::AboutDialog(QWidget& owner) : QDialog(&owner) {
  setWindowTitle(QStringLiteral("About"));
  setModal(true);

  auto* label = new QLabel(QStringLiteral("Corvalt Chess by the Corvalt Chess developers"));
  label->setAlignment(Qt::AlignCenter);

  auto* ok = new QPushButton(QStringLiteral("OK"));
  auto* south = new QWidget;
  auto* row = new QHBoxLayout(south);
  // Equal stretches on both sides keep the button centred in its row.
  row->addStretch();
  row->addWidget(ok);
  row->addStretch();

  auto* content = new QVBoxLayout(this);
  content->addWidget(label, 1);
  content->addWidget(south);
  connect(ok, &QPushButton::clicked, this, AboutOkListener(*this));

  move(84, 215);
  resize(340, 111);
}
