#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// An HTML template: a text file holding "<%SLIDES%>", where the export puts the slides
// script, and optionally "<%TEXTS%>", where it puts the plain texts of the slides. Only
// the first occurrence of each is replaced, wherever it stands. The template's bytes are
// kept as they are: the page is in the template's own encoding.
class ExportTemplate {
  public:
    static constexpr const char* SlidesPlaceholder = "<%SLIDES%>";
    static constexpr const char* TextsPlaceholder = "<%TEXTS%>";

    // The template at `path`. Throws ExportRefused when there is no such file or it lacks
    // the slides placeholder, FileSystemError when it cannot be read.
    static ExportTemplate load(const QString& path);

    // The template with its placeholders replaced. `texts` goes in only when the template
    // asks for it.
    QByteArray page(const QByteArray& slides, const QByteArray& texts) const;
    bool wantsTexts() const { return m_textsAt >= 0; }

    // The files to copy beside the page: every regular file directly in the template's
    // folder but the template itself. Sub-folders are not copied; links and other
    // special entries are skipped, and named so.
    struct Companions {
        QStringList files;    // absolute paths
        QStringList skipped;  // absolute paths
    };
    Companions companions() const;

    const QString& path() const { return m_path; }

  private:
    ExportTemplate(QString path, QByteArray bytes);

    QString m_path;
    QByteArray m_bytes;
    qsizetype m_slidesAt = -1;
    qsizetype m_textsAt = -1;
};
