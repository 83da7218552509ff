// The header of a group: a light blue bar with an icon, a triangle that shows whether the group is open, and a caption.
#pragma once

#include <QAbstractButton>
#include <QImage>

// The calligraphic font of headers and buttons, or the installed Chinese one where that is missing.
QFont PanelFont(QFont::Weight weight);

class CTitleBox final : public QAbstractButton {
 public:
  // The icon, which may be null, is 16 pixels square on white.
  CTitleBox(const QString& caption, QImage icon, QWidget* parent);

  void SetExpanded(bool open);

 private:
  void paintEvent(QPaintEvent*) override;
  QPolygon Triangle() const;

  QImage icon_;
  bool open_ = false;
};
