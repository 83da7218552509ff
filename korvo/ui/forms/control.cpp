// What all controls have in common.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

#include "korvo/ui/control_ids.h"
#include "korvo/ui/forms/control_node.h"

void KdUiControlNode::changed() {
  if (KdUiFilling::isActive()) return;
  edited = true;
  for (const auto& handler : changeHandlers) handler();
}

void KdUiControlNode::addLeaveHandler(KdUiHandler handler) {
  if (leaveHandlers_.empty())
    QObject::connect(qApp, &QApplication::focusChanged, widget, [this](QWidget*, QWidget* now) { focusMovedTo(now); });
  leaveHandlers_.push_back(std::move(handler));
}

// Another program, a pop-up or a dialog only borrows the focus: the user comes back to the field afterwards.
void KdUiControlNode::focusMovedTo(QWidget* focus) {
  if (!focus) return;
  const QWidget* window = focus->window();
  if (window != widget->window() && (window->windowType() == Qt::Popup || qobject_cast<const QDialog*>(window))) return;

  const bool held = std::exchange(holdsFocus_, widget->isAncestorOf(focus));
  if (!held || holdsFocus_ || KdUiFilling::isActive() || !widget->isVisible()) return;
  for (const auto& handler : leaveHandlers_) handler();
}

KdUiControl KdUiControl::setEnabled(bool enabled) const {
  const KdUiFilling filling;
  node_->widget->setEnabled(enabled);
  if (node_->label) node_->label->setEnabled(enabled);
  return *this;
}

KdUiControl KdUiControl::setVisible(bool visible) const {
  const KdUiFilling filling;
  node_->visible = visible;
  node_->widget->setVisible(visible);
  if (node_->label) node_->label->setVisible(visible);
  return *this;
}

KdUiControl KdUiControl::setReadOnly(bool readOnly) const {
  const KdUiFilling filling;
  node_->readOnly = readOnly;
  node_->setReadOnly(readOnly);
  return *this;
}

KdUiControl KdUiControl::setIcon(const std::filesystem::path& image) const {
  const auto file = QString::fromStdString(image);
  if (auto* button = qobject_cast<QAbstractButton*>(node_->widget)) button->setIcon(QIcon(file));
  if (auto* label = qobject_cast<QLabel*>(node_->widget)) label->setPixmap(QPixmap(file));
  return *this;
}

KdUiControl KdUiControl::setRange(double minimum, double maximum) const {
  node_->range = {minimum, maximum};
  return *this;
}

void KdUiControl::setFocus() const {
  const KdUiFilling filling;
  kduiBringPageToFront(*node_->widget);
  node_->widget->setFocus(Qt::TabFocusReason);  // selects a field's text
}

KdUiControl KdUiControl::onChange(KdUiHandler handler) const {
  node_->changeHandlers.push_back(std::move(handler));
  return *this;
}

KdUiControl KdUiControl::onLeave(KdUiHandler handler) const {
  node_->addLeaveHandler(std::move(handler));
  return *this;
}

bool KdUiControl::isEdited() const { return node_->edited; }

std::string KdUiControl::text() const { return node_->text().toStdString(); }

KdUiControl KdUiControl::setText(const std::string& text) const {
  const KdUiFilling filling;
  node_->setText(QString::fromStdString(text));
  node_->edited = false;
  return *this;
}

int KdUiControl::index() const { return node_->index(); }

KdUiControl KdUiControl::setIndex(int index) const {
  const KdUiFilling filling;
  node_->setIndex(index);
  node_->edited = false;
  return *this;
}

KdUiControl KdUiControl::setItems(const KdUiTexts& items) const {
  const KdUiFilling filling;
  node_->setItems(items);
  node_->edited = false;
  return *this;
}

int KdUiControl::itemCount() const { return node_->itemCount(); }

QWidget* KdUiControl::widget() const { return node_->widget; }
