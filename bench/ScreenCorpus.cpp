#include "ScreenCorpus.h"

#include <zlib.h>

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStringList>
#include <array>
#include <vector>

namespace {

const std::array<const char*, 48> Words = {
    "fichier",  "édition",   "affichage", "outils",  "fenêtre", "aide",       "rapport",
    "tableau",  "données",   "serveur",   "client",  "projet",  "réunion",    "budget",
    "version",  "paramètre", "valeur",    "colonne", "ligne",   "total",      "mardi",
    "document", "image",     "dossier",   "archive", "message", "réponse",    "contact",
    "adresse",  "commande",  "livraison", "facture", "semaine", "production", "qualité",
    "analyse",  "résultat",  "mesure",    "la",      "le",      "de",         "et",
    "pour",     "avec",      "dans",      "sur",     "une",     "des"};

// Draws everything from one generator, so that a seed fixes the whole picture.
class Painter {
  public:
    Painter(QImage& image, quint32 seed) : m_image(image), m_random(seed), m_p(&image) {
        m_p.setRenderHint(QPainter::Antialiasing);
        m_p.setRenderHint(QPainter::TextAntialiasing);
    }

    void draw() {
        wallpaper();
        desktopIcons();
        const QSize size = m_image.size();
        const int windows = 3 + between(0, 1);
        // The photo window on top: how much of it shows sets much of the ratio.
        for (int i = 0; i < windows; ++i) {
            const int w = between(size.width() / 2, size.width() * 8 / 10);
            const int h = between(size.height() / 2, size.height() * 8 / 10);
            const QRect frame(between(0, size.width() - w), between(0, size.height() - 60 - h), w,
                              h);
            window(frame, i == windows - 1 ? Content::Photo : Content(between(1, 4)),
                   i == windows - 1);
        }
        taskBar();
        m_p.end();
    }

  private:
    enum class Content { Photo, Editor, FileList, Form, Page };

    int between(int low, int high) { return low + int(m_random.bounded(high - low + 1)); }

    QColor anyColour(int low = 0, int high = 255) {
        return QColor(between(low, high), between(low, high), between(low, high));
    }

    QString words(int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QString::fromUtf8(Words[m_random.bounded(quint32(Words.size()))]);
        QString text = out.join(QLatin1Char(' '));
        text[0] = text[0].toUpper();
        return text;
    }

    QFont font(const char* family, int pixels, bool bold = false) {
        QFont f(QString::fromLatin1(family));
        f.setPixelSize(pixels);
        f.setBold(bold);
        f.setHintingPreference(QFont::PreferFullHinting);
        return f;
    }

    // A vertical sky over a few hills: wallpapers are mostly smooth, as is this.
    void wallpaper() {
        const QSize size = m_image.size();
        QLinearGradient sky(0, 0, 0, size.height());
        sky.setColorAt(0, anyColour(20, 120));
        sky.setColorAt(1, anyColour(60, 200));
        m_p.fillRect(m_image.rect(), sky);
        m_p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            QPainterPath hill;
            const int base = size.height() * (6 + i) / 10;
            hill.moveTo(0, size.height());
            hill.lineTo(0, base);
            hill.cubicTo(size.width() / 3, base - between(0, size.height() / 4),
                         size.width() * 2 / 3, base + between(0, size.height() / 6), size.width(),
                         base - between(0, size.height() / 5));
            hill.lineTo(size.width(), size.height());
            hill.closeSubpath();
            m_p.setBrush(anyColour(30, 160));
            m_p.drawPath(hill);
        }
    }

    void icon(const QRect& r) {
        QLinearGradient shade(r.topLeft(), r.bottomRight());
        shade.setColorAt(0, anyColour(120, 255));
        shade.setColorAt(1, anyColour(0, 140));
        m_p.setPen(QPen(QColor(40, 40, 40, 160), 1));
        m_p.setBrush(shade);
        switch (between(0, 2)) {
            case 0:
                m_p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
                break;
            case 1:
                m_p.drawEllipse(r.adjusted(1, 1, -1, -1));
                break;
            default: {
                QPainterPath folded;
                folded.moveTo(r.left() + 2, r.top() + 1);
                folded.lineTo(r.right() - r.width() / 3, r.top() + 1);
                folded.lineTo(r.right() - 1, r.top() + r.height() / 3);
                folded.lineTo(r.right() - 1, r.bottom() - 1);
                folded.lineTo(r.left() + 2, r.bottom() - 1);
                folded.closeSubpath();
                m_p.drawPath(folded);
            }
        }
        m_p.setPen(QPen(anyColour(0, 255), 1.5));
        m_p.drawLine(r.left() + r.width() / 4, r.center().y(), r.right() - r.width() / 4,
                     r.center().y() + between(-3, 3));
    }

    void desktopIcons() {
        m_p.setFont(font("DejaVu Sans", 11));
        for (int i = 0; i < 6; ++i) {
            const QRect r(20, 20 + i * 90, 48, 48);
            icon(r);
            m_p.setPen(Qt::white);
            m_p.drawText(QRect(0, r.bottom() + 4, 88, 18), Qt::AlignHCenter, words(1));
        }
    }

    void taskBar() {
        const QRect bar(0, m_image.height() - 40, m_image.width(), 40);
        QLinearGradient shade(bar.topLeft(), bar.bottomLeft());
        shade.setColorAt(0, QColor(60, 64, 72));
        shade.setColorAt(1, QColor(30, 32, 38));
        m_p.fillRect(bar, shade);
        for (int i = 0; i < 9; ++i) icon(QRect(8 + i * 44, bar.top() + 6, 28, 28));
        m_p.setPen(QColor(230, 230, 230));
        m_p.setFont(font("DejaVu Sans", 12));
        m_p.drawText(bar.adjusted(0, 0, -12, 0), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1:%2\n%3/%4/2026")
                         .arg(between(8, 19))
                         .arg(between(10, 59))
                         .arg(between(10, 28))
                         .arg(between(10, 12)));
    }

    void window(const QRect& frame, Content content, bool active) {
        // Shadow, frame, title bar.
        for (int i = 1; i <= 6; ++i) {
            m_p.setPen(Qt::NoPen);
            m_p.setBrush(QColor(0, 0, 0, 14));
            m_p.drawRoundedRect(frame.adjusted(-i, -i + 3, i, i + 3), 8, 8);
        }
        m_p.fillRect(frame, QColor(246, 245, 244));
        const QRect title(frame.left(), frame.top(), frame.width(), 30);
        QLinearGradient shade(title.topLeft(), title.bottomLeft());
        shade.setColorAt(0, active ? QColor(70, 110, 180) : QColor(215, 215, 215));
        shade.setColorAt(1, active ? QColor(40, 75, 140) : QColor(190, 190, 190));
        m_p.fillRect(title, shade);
        m_p.setPen(active ? Qt::white : QColor(60, 60, 60));
        m_p.setFont(font("DejaVu Sans", 13, true));
        m_p.drawText(title.adjusted(36, 0, -90, 0), Qt::AlignVCenter, words(between(2, 5)));
        icon(QRect(title.left() + 8, title.top() + 5, 20, 20));
        for (int i = 0; i < 3; ++i) {
            const QRect button(title.right() - 28 * (i + 1), title.top() + 6, 18, 18);
            m_p.setBrush(i == 0 ? QColor(220, 80, 70) : QColor(200, 200, 200));
            m_p.setPen(QColor(90, 90, 90));
            m_p.drawEllipse(button);
        }
        // Menu bar and tool bar.
        const QRect menu(frame.left(), title.bottom() + 1, frame.width(), 24);
        m_p.setFont(font("DejaVu Sans", 12));
        m_p.setPen(QColor(30, 30, 30));
        int x = menu.left() + 10;
        for (const char* item :
             {"Fichier", "Édition", "Affichage", "Insertion", "Outils", "Aide"}) {
            const QString text = QString::fromUtf8(item);
            m_p.drawText(QPoint(x, menu.top() + 17), text);
            x += QFontMetrics(m_p.font()).horizontalAdvance(text) + 18;
        }
        const QRect tools(frame.left(), menu.bottom() + 1, frame.width(), 34);
        QLinearGradient toolShade(tools.topLeft(), tools.bottomLeft());
        toolShade.setColorAt(0, QColor(250, 250, 250));
        toolShade.setColorAt(1, QColor(222, 222, 226));
        m_p.fillRect(tools, toolShade);
        for (int i = 0; i * 32 + 40 < tools.width() && i < 16; ++i)
            icon(QRect(tools.left() + 8 + i * 32, tools.top() + 5, 24, 24));
        const QRect body = QRect(frame.left() + 1, tools.bottom() + 1, frame.width() - 2,
                                 frame.bottom() - tools.bottom() - 1);
        if (body.height() < 40) return;
        m_p.save();
        m_p.setClipRect(body);
        switch (content) {
            case Content::Photo:
                photo(body);
                break;
            case Content::Editor:
                editor(body);
                break;
            case Content::FileList:
                fileList(body);
                break;
            case Content::Form:
                form(body);
                break;
            case Content::Page:
                page(body);
                break;
        }
        m_p.restore();
    }

    // Blurry shapes under sensor noise: the one part of a screen that hardly compresses.
    void photo(const QRect& body) {
        m_p.fillRect(body, QColor(40, 40, 40));
        // A seventh of the screen's width and height, whatever the window's size: the share
        // of noisy pixels is what sets how well the whole screen compresses.
        const QSize shown = m_image.size() / 7;
        const QRect picture(body.left() + (body.width() - shown.width()) / 2, body.top() + 10,
                            shown.width(), shown.height());
        QImage photo(picture.size(), QImage::Format_RGB32);
        QPainter shapes(&photo);
        QLinearGradient ground(0, 0, 0, photo.height());
        ground.setColorAt(0, anyColour(90, 200));
        ground.setColorAt(1, anyColour(20, 120));
        shapes.fillRect(photo.rect(), ground);
        shapes.setPen(Qt::NoPen);
        for (int i = 0; i < 25; ++i) {
            const QPointF centre(between(0, photo.width()), between(0, photo.height()));
            const int radius = between(10, photo.height() / 3);
            QRadialGradient blob(centre, radius);
            QColor c = anyColour();
            blob.setColorAt(0, c);
            c.setAlpha(0);
            blob.setColorAt(1, c);
            shapes.setBrush(blob);
            shapes.drawEllipse(centre, radius, radius);
        }
        shapes.end();
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                const int n = int(m_random.bounded(5u)) - 2;
                const QRgb c = line[x];
                line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                               qBound(0, qBlue(c) + n, 255));
            }
        }
        m_p.drawImage(picture.topLeft(), photo);
    }

    void editor(const QRect& body) {
        m_p.fillRect(body, Qt::white);
        m_p.fillRect(QRect(body.left(), body.top(), 44, body.height()), QColor(238, 238, 238));
        const QFont mono = font("DejaVu Sans Mono", between(12, 14));
        const int step = QFontMetrics(mono).height() + 2;
        m_p.setFont(mono);
        for (int line = 0, y = body.top() + step; y < body.bottom(); ++line, y += step) {
            m_p.setPen(QColor(140, 140, 140));
            m_p.drawText(QPoint(body.left() + 6, y), QString::number(line + 1).rightJustified(3));
            int x = body.left() + 54 + 16 * between(0, 3);
            for (int token = between(0, 6); token > 0; --token) {
                static const std::array<QColor, 5> syntax = {QColor(30, 30, 30), QColor(0, 0, 160),
                                                             QColor(160, 40, 40), QColor(0, 120, 0),
                                                             QColor(130, 0, 130)};
                m_p.setPen(syntax[m_random.bounded(quint32(syntax.size()))]);
                const QString text = words(1) + (between(0, 3) ? QStringLiteral(" ") : "(); ");
                m_p.drawText(QPoint(x, y), text);
                x += QFontMetrics(mono).horizontalAdvance(text);
            }
        }
    }

    void fileList(const QRect& body) {
        m_p.fillRect(body, Qt::white);
        const QRect header(body.left(), body.top(), body.width(), 24);
        m_p.fillRect(header, QColor(232, 232, 236));
        m_p.setPen(QColor(50, 50, 50));
        m_p.setFont(font("DejaVu Sans", 12, true));
        const std::array<int, 4> columns = {30, body.width() * 45 / 100, body.width() * 60 / 100,
                                            body.width() * 78 / 100};
        const std::array<const char*, 4> names = {"Nom", "Taille", "Type", "Modifié le"};
        for (int c = 0; c < 4; ++c)
            m_p.drawText(QPoint(body.left() + columns[c], header.top() + 17),
                         QString::fromUtf8(names[c]));
        m_p.setFont(font("DejaVu Sans", between(11, 13)));
        int row = 0;
        for (int y = header.bottom() + 1; y < body.bottom(); y += 22, ++row) {
            const bool selected = row == 3;
            if (selected)
                m_p.fillRect(QRect(body.left(), y, body.width(), 22), QColor(60, 120, 215));
            else if (row % 2)
                m_p.fillRect(QRect(body.left(), y, body.width(), 22), QColor(246, 247, 250));
            icon(QRect(body.left() + 6, y + 3, 16, 16));
            m_p.setPen(selected ? Qt::white : QColor(30, 30, 30));
            m_p.drawText(QPoint(body.left() + columns[0], y + 16), words(between(1, 3)) + ".odt");
            m_p.drawText(QPoint(body.left() + columns[1], y + 16),
                         QStringLiteral("%1 ko").arg(between(1, 99999)));
            m_p.drawText(QPoint(body.left() + columns[2], y + 16), words(1));
            m_p.drawText(QPoint(body.left() + columns[3], y + 16),
                         QStringLiteral("%1/%2/2026 %3:%4")
                             .arg(between(10, 28))
                             .arg(between(10, 12))
                             .arg(between(10, 23))
                             .arg(between(10, 59)));
        }
    }

    void form(const QRect& body) {
        m_p.fillRect(body, QColor(239, 239, 239));
        m_p.setFont(font("DejaVu Sans", 12));
        for (int y = body.top() + 16; y + 30 < body.bottom(); y += 38) {
            m_p.setPen(QColor(30, 30, 30));
            m_p.drawText(QPoint(body.left() + 16, y + 18), words(between(1, 3)) + " :");
            const QRect field(body.left() + body.width() / 3, y, body.width() / 2, 26);
            m_p.setPen(QColor(150, 150, 150));
            m_p.setBrush(Qt::white);
            m_p.drawRoundedRect(field, 3, 3);
            m_p.setPen(QColor(20, 20, 20));
            m_p.drawText(field.adjusted(6, 0, -6, 0), Qt::AlignVCenter, words(between(1, 4)));
        }
        const QRect ok(body.right() - 120, body.bottom() - 40, 100, 30);
        QLinearGradient shade(ok.topLeft(), ok.bottomLeft());
        shade.setColorAt(0, QColor(250, 250, 250));
        shade.setColorAt(1, QColor(210, 210, 210));
        m_p.setBrush(shade);
        m_p.setPen(QColor(120, 120, 120));
        m_p.drawRoundedRect(ok, 4, 4);
        m_p.drawText(ok, Qt::AlignCenter, QStringLiteral("Valider"));
    }

    void page(const QRect& body) {
        m_p.fillRect(body, Qt::white);
        int y = body.top() + 10;
        const int left = body.left() + 30;
        const int width = body.width() - 60;
        while (y < body.bottom()) {
            m_p.setPen(QColor(20, 40, 90));
            m_p.setFont(font("DejaVu Serif", between(20, 28), true));
            m_p.drawText(QRect(left, y, width, 40), Qt::AlignLeft | Qt::AlignVCenter,
                         words(between(2, 5)));
            y += 48;
            m_p.setPen(QColor(30, 30, 30));
            m_p.setFont(font("DejaVu Serif", between(13, 16)));
            const QRect paragraph(left, y, width, 200);
            QRect used;
            m_p.drawText(paragraph, Qt::TextWordWrap, words(between(40, 90)), &used);
            y += used.height() + 16;
        }
    }

    QImage& m_image;
    QRandomGenerator m_random;
    QPainter m_p;
};

}  // namespace

namespace ScreenCorpus {

QImage screen(QSize size, quint32 seed) {
    QImage image(size, QImage::Format_RGB32);
    Painter(image, seed).draw();
    return image;
}

double compressionRatio(const QImage& screen) {
    const QImage rgb = screen.convertToFormat(QImage::Format_RGB888);
    std::vector<Bytef> out(compressBound(uLong(rgb.sizeInBytes())));
    uLongf length = uLongf(out.size());
    if (compress2(out.data(), &length, rgb.constBits(), uLong(rgb.sizeInBytes()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return 0;
    return double(rgb.sizeInBytes()) / double(length);
}

}  // namespace ScreenCorpus
