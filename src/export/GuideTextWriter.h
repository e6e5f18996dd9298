#pragma once

#include <QByteArray>
#include <QString>

#include "export/GuideWriter.h"

// The guide as a Markdown or an HTML page. The pictures go as PNG files into a folder
// beside the page, which names them by a relative link: "NAME_fichiers/etape-1.png". Every
// text of the tour is escaped: nothing a slide says becomes markup.
class GuideTextWriter final : public GuideWriter {
  public:
    enum class Kind { Markdown, Html };

    // The first line of every guide page written here, by which a later guide recognises
    // a page it may replace.
    static QByteArray signature(Kind kind);

    // `pictures`: the folder the PNG files are written into; `linkFolder`: its name as the
    // page links to it.
    GuideTextWriter(Kind kind, QString pictures, QString linkFolder);

    void begin(const QString& title, const QString& description) override;
    void step(const GuideStep& step) override;
    void end() override;

    const QByteArray& bytes() const { return m_bytes; }

    static QString pictureName(int number);
    static QString escapedMarkdown(const QString& text);

  private:
    void add(const QString& text) { m_bytes += text.toUtf8(); }

    Kind m_kind;
    QString m_pictures;
    QString m_linkFolder;
    QByteArray m_bytes;
};
