#pragma once
#include <QFont>
#include <QString>

// The two font families the window names, "Monospaced" and "SansSerif": the
// system's fixed-pitch and sans-serif families, plain. Their sizes are taken
// as pixels, one pixel a point, as the window's fixed sizes were laid out for:
// the title's 200 x 35 box and the 55-pixel squares keep their proportion to
// the text beside them on a screen of any resolution.
inline QFont NamedFont(const QString& family, QFont::StyleHint hint, int size) {
  QFont font(family);
  font.setStyleHint(hint);
  font.setPixelSize(size);
  return font;
}

inline QFont Monospaced(int size) { return NamedFont(QStringLiteral("monospace"), QFont::TypeWriter, size); }
inline QFont SansSerif(int size) { return NamedFont(QStringLiteral("sans-serif"), QFont::SansSerif, size); }
