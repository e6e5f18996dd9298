#include "export/GuideTextWriter.h"

#include <QRegularExpression>
#include <QUrl>

#include "export/GuideStep.h"
#include "export/PngFile.h"

namespace {

QString html(const QString& text) {
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return escaped;
}

// Lines kept apart within one paragraph.
QString htmlLines(const QString& text) {
    return html(text).replace(QLatin1Char('\n'), QStringLiteral("<br>\n"));
}

QString markdownLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) lines << GuideTextWriter::escapedMarkdown(line.trimmed());
    // A backslash at the end of a line is Markdown's hard line break.
    return lines.join(QStringLiteral("\\\n"));
}

}  // namespace

QByteArray GuideTextWriter::signature(Kind kind) {
    return kind == Kind::Markdown ? QByteArray("<!-- Guide écrit par Pelorama -->")
                                  : QByteArray("<!DOCTYPE html><!-- Guide écrit par Pelorama -->");
}

GuideTextWriter::GuideTextWriter(Kind kind, QString pictures, QString linkFolder)
    : m_kind(kind), m_pictures(std::move(pictures)), m_linkFolder(std::move(linkFolder)) {}

QString GuideTextWriter::pictureName(int number) {
    return QStringLiteral("etape-%1.png").arg(number);
}

QString GuideTextWriter::escapedMarkdown(const QString& text) {
    // Every punctuation sign that Markdown may read as markup, and the HTML it lets
    // through, loses its meaning behind a backslash.
    static const QRegularExpression markup(QStringLiteral(R"(([\\`*_{}\[\]<>()#+\-!|~&=]))"));
    QString escaped = text;
    escaped.replace(markup, QStringLiteral("\\\\1"));
    // "1. " or "1) " at a line's start would begin a list.
    static const QRegularExpression numbered(QStringLiteral(R"(^(\d+)\.)"));
    escaped.replace(numbered, QStringLiteral("\\1\\."));
    return escaped;
}

void GuideTextWriter::begin(const QString& title, const QString& description) {
    add(QString::fromUtf8(signature(m_kind)) + QLatin1Char('\n'));
    const QString text = description.trimmed();
    if (m_kind == Kind::Markdown) {
        add(QStringLiteral("\n# ") + escapedMarkdown(title) + QStringLiteral("\n"));
        if (!text.isEmpty()) add(QStringLiteral("\n") + markdownLines(text) + QStringLiteral("\n"));
        return;
    }
    add(QStringLiteral("<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"generator\" content=\"Pelorama\">\n<title>") +
        html(title) +
        QStringLiteral("</title>\n<style>img { max-width: 100%; height: auto; }</style>\n"
                       "</head>\n<body>\n<h1>") +
        html(title) + QStringLiteral("</h1>\n"));
    if (!text.isEmpty()) add(QStringLiteral("<p>") + htmlLines(text) + QStringLiteral("</p>\n"));
}

void GuideTextWriter::step(const GuideStep& step) {
    const QString name = pictureName(step.number);
    PngFile::write(step.picture, m_pictures + QLatin1Char('/') + name);
    const QString heading = QStringLiteral("Étape %1").arg(step.number);
    const QString link =
        QString::fromLatin1(QUrl::toPercentEncoding(m_linkFolder) + '/' + name.toLatin1());
    if (m_kind == Kind::Markdown) {
        add(QStringLiteral("\n## %1\n\n![%1](%2)\n").arg(heading, link));
        for (const QString& text : step.texts)
            add(QStringLiteral("\n") + markdownLines(text) + QStringLiteral("\n"));
        return;
    }
    add(QStringLiteral("<section>\n<h2>%1</h2>\n<p><img src=\"%2\" alt=\"%1\" width=\"%3\" "
                       "height=\"%4\"></p>\n")
            .arg(heading, html(link))
            .arg(step.picture.width())
            .arg(step.picture.height()));
    for (const QString& text : step.texts)
        add(QStringLiteral("<p>") + htmlLines(text) + QStringLiteral("</p>\n"));
    add(QStringLiteral("</section>\n"));
}

void GuideTextWriter::end() {
    if (m_kind == Kind::Html) add(QStringLiteral("</body>\n</html>\n"));
}
