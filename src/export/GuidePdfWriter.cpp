#include "export/GuidePdfWriter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QTextLayout>

#include "export/GuideStep.h"
#include "frame/PeloramaError.h"

namespace {

constexpr int Resolution = 300;  // dots per inch of the page's coordinates
constexpr qreal MarginMm = 18;

QFont sized(qreal points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // Without ligatures: "fi" stays two letters that a search in the PDF finds.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Calls `line` with each laid-out line of the paragraph and its height.
template <typename Line>
void layOut(const QString& paragraph, const QFont& font, QPaintDevice* device, qreal width,
            const Line& line) {
    QTextLayout layout(paragraph, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(width);
        line(layout, l);
    }
    layout.endLayout();
}

}  // namespace

QByteArray GuidePdfWriter::creatorEntry() {
    // Qt writes the information's strings in UTF-16, high byte first, after a byte order
    // mark.
    QByteArray entry("/Creator (\xfe\xff");
    for (const char c : QByteArray(Creator)) entry.append('\0').append(c);
    return entry + ')';
}

GuidePdfWriter::GuidePdfWriter(QIODevice* device)
    : m_writer(device),
      m_titleFont(sized(24, true)),
      m_headingFont(sized(14, true)),
      m_textFont(sized(11, false)) {
    m_writer.setResolution(Resolution);
    m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                       QPageLayout::Millimeter));
    m_writer.setCreator(QString::fromLatin1(Creator));
}

GuidePdfWriter::~GuidePdfWriter() = default;

qreal GuidePdfWriter::pageWidth() const {
    return m_writer.width();
}

qreal GuidePdfWriter::pageHeight() const {
    return m_writer.height();
}

void GuidePdfWriter::newPage() {
    if (!m_writer.newPage())
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Écriture du PDF impossible"));
    m_y = 0;
}

qreal GuidePdfWriter::heightOf(const QString& text, const QFont& font) const {
    qreal height = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        layOut(paragraph, font, const_cast<QPdfWriter*>(&m_writer), pageWidth(),
               [&](QTextLayout&, QTextLine& line) { height += line.height(); });
    return height;
}

void GuidePdfWriter::draw(const QString& text, const QFont& font) {
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        layOut(paragraph, font, &m_writer, pageWidth(), [&](QTextLayout&, QTextLine& line) {
            if (m_y + line.height() > pageHeight()) newPage();
            line.setPosition(QPointF(0, 0));
            line.draw(m_painter.get(), QPointF(0, m_y));
            m_y += line.height();
        });
}

void GuidePdfWriter::begin(const QString& title, const QString& description) {
    m_writer.setTitle(title);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(&m_writer))
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Écriture du PDF impossible"));
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_gap = QFontMetricsF(m_textFont, &m_writer).height() * 0.6;
    // The title stands a third of the way down its page.
    m_titlePage = true;
    m_y = pageHeight() / 3;
    draw(title, m_titleFont);
    if (!description.trimmed().isEmpty()) {
        m_y += m_gap * 2;
        draw(description.trimmed(), m_textFont);
    }
}

void GuidePdfWriter::step(const GuideStep& step) {
    const QString heading = QStringLiteral("Étape %1").arg(step.number);
    const qreal headingHeight = heightOf(heading, m_headingFont);
    // The picture spans the page's width, or less when it would not fit on one page with
    // its heading.
    QSizeF picture(pageWidth(),
                   pageWidth() * step.picture.height() / qMax(1, step.picture.width()));
    const qreal room = pageHeight() - headingHeight - m_gap;
    if (picture.height() > room) picture = picture.scaled(pageWidth(), room, Qt::KeepAspectRatio);
    qreal textsHeight = 0;
    for (const QString& text : step.texts) textsHeight += m_gap + heightOf(text, m_textFont);
    const qreal whole = headingHeight + m_gap + picture.height() + textsHeight;
    // A step goes on the page when the page holds it whole; otherwise it starts the next
    // one, and a step longer than a page always does, so that as much of its text as can
    // be stays beside its picture.
    const bool startsPage = whole > pageHeight() || m_y + m_gap * 2 + whole > pageHeight();
    if (m_titlePage || (m_y > 0 && startsPage))
        newPage();
    else if (m_y > 0)
        m_y += m_gap * 2;

    m_titlePage = false;
    draw(heading, m_headingFont);
    m_y += m_gap;
    m_painter->drawImage(QRectF(QPointF(0, m_y), picture), step.picture);
    m_y += picture.height();
    for (const QString& text : step.texts) {
        m_y += m_gap;
        draw(text, m_textFont);
    }
}

void GuidePdfWriter::end() {
    if (m_painter && !m_painter->end())
        throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"),
                            QStringLiteral("Écriture du PDF impossible"));
}
