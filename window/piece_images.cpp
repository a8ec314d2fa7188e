// Draws the twelve piece images the board shows, from the chess glyphs of the
// DejaVu Sans font, into PNG files named as the men's icons (wpawn.png ...).
//
//   piece-images FONT_FILE OUT_DIR
//
// Both colours are drawn on the solid glyph's shape, so that they have the
// same size, and each keeps a rim of the other colour so that it stands out on
// the light and on the dark squares alike.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int SIZE = 48;         // pixels, to sit inside a 55-pixel square with room for its border
constexpr double GLYPH = 46.0;   // pixel size of the font: the king fills most of the image

struct Kind {
  const char* name;
  char32_t outline;  // the white glyph: outline and inner lines only
  char32_t solid;    // the black glyph: the filled shape
};
constexpr Kind kinds[] = {
    {"king", U'\u2654', U'\u265A'},   {"queen", U'\u2655', U'\u265B'}, {"rook", U'\u2656', U'\u265C'},
    {"bishop", U'\u2657', U'\u265D'}, {"knight", U'\u2658', U'\u265E'}, {"pawn", U'\u2659', U'\u265F'},
};

QPainterPath Glyph(const QRawFont& font, char32_t code) {
  const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&code, 1));
  return font.pathForGlyph(glyphs.value(0));
}

// The whole area of a glyph: its outer contours filled, holes and all.
QPainterPath Silhouette(const QPainterPath& glyph) {
  const QList<QPolygonF> contours = glyph.toSubpathPolygons();
  QPainterPath silhouette;
  for (const QPolygonF& contour : contours) {
    const bool inner = std::any_of(contours.begin(), contours.end(), [&](const QPolygonF& other) {
      return &other != &contour && other.containsPoint(contour.first(), Qt::OddEvenFill);
    });
    if (inner) continue;
    QPainterPath outer;
    outer.addPolygon(contour);
    silhouette = silhouette.united(outer);
  }
  return silhouette;
}

// A white man is white with the outline glyph's black lines, a black man
// near-black with the same lines in white, and each has a rim of the other
// colour: its lines show and its edge stands out on either square.
QImage Draw(const QRawFont& font, const Kind& kind, bool white) {
  QImage image(SIZE, SIZE, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPainterPath silhouette = Silhouette(Glyph(font, kind.solid));
  // The outline glyph shares the solid one's design box, so one shift centres both.
  painter.translate(QPointF(SIZE / 2.0, SIZE / 2.0) - silhouette.boundingRect().center());
  const QColor dark(20, 20, 20);
  const QColor light(240, 238, 228);
  painter.strokePath(silhouette, QPen(white ? dark : light, white ? 2.0 : 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.fillPath(silhouette, white ? light : dark);
  painter.fillPath(Glyph(font, kind.outline), white ? dark : light);
  return image;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: piece-images FONT_FILE OUT_DIR\n");
    return 2;
  }
  const QRawFont font(QString::fromLocal8Bit(argv[1]), GLYPH);
  if (!font.isValid() || !font.supportsCharacter(U'\u265A')) {
    std::fprintf(stderr, "piece-images: no chess glyphs in %s\n", argv[1]);
    return 1;
  }
  const QString outDir = QString::fromLocal8Bit(argv[2]);
  for (const Kind& kind : kinds) {
    for (const char* colour : {"w", "b"}) {
      const QString file = outDir + "/" + colour + kind.name + ".png";
      if (!Draw(font, kind, *colour == 'w').save(file)) {
        std::fprintf(stderr, "piece-images: cannot write %s\n", qPrintable(file));
        return 1;
      }
    }
  }
  return 0;
}
