#pragma once

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <memory>

#include "export/GuideWriter.h"

class QIODevice;

// The guide as an A4 PDF: a title page, then the steps one below the other, each picture
// scaled to the width between the margins and its texts as real, searchable text. A step
// starts a new page rather than being split from its picture, unless it is longer than a
// page.
class GuidePdfWriter final : public GuideWriter {
  public:
    static constexpr const char* Creator = "Pelorama";

    // How the PDF's information dictionary names its creator, by which a later guide
    // recognises one it may replace.
    static QByteArray creatorEntry();

    explicit GuidePdfWriter(QIODevice* device);
    ~GuidePdfWriter() override;

    void begin(const QString& title, const QString& description) override;
    void step(const GuideStep& step) override;
    void end() override;

  private:
    // Height the text takes when wrapped to the page's width.
    qreal heightOf(const QString& text, const QFont& font) const;
    // Draws the text at m_y, wrapped to the page's width, going on to new pages as needed.
    void draw(const QString& text, const QFont& font);
    void newPage();
    qreal pageWidth() const;
    qreal pageHeight() const;

    QPdfWriter m_writer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_titleFont;
    QFont m_headingFont;
    QFont m_textFont;
    qreal m_y = 0;
    qreal m_gap = 0;           // between paragraphs
    bool m_titlePage = false;  // the steps start on the page after it
};
