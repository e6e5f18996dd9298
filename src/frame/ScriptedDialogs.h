#pragma once

#include <QList>
#include <deque>
#include <functional>
#include <optional>

#include "frame/Dialogs.h"

// Answers the program's questions from a script, in order, and records each question.
// A question the script does not answer (none left, or one of another kind) is
// cancelled and reported to the unscripted handler, so that a test can fail on it.
//
// A script can also be read from a text file, one answer a line:
//     open /home/jo/demo.plr
//     openfiles /home/jo/a.png|/home/jo/b.png
//     save /tmp/out.plr
//     folder /tmp/export
//     color #ff8000
//     font DejaVu Sans,12,bold,italic,underline,#000000
//     cancel
class ScriptedDialogs : public Dialogs {
  public:
    enum class Kind { Open, Save, Color, Font, OpenFiles, Folder };

    struct Asked {
        Kind kind;
        FileRequest file;  // file questions
        qint32 color = 0;  // the colour question's initial colour
        FontChoice font;   // the font question's initial font
    };

    ScriptedDialogs() = default;

    void chooseFile(Kind kind, const QString& path) { m_answers.push_back({kind, path, 0, {}}); }
    void chooseFiles(const QStringList& paths) {
        m_answers.push_back({Kind::OpenFiles, paths.join(QLatin1Char('|')), 0, {}});
    }
    void chooseColor(qint32 color) { m_answers.push_back({Kind::Color, {}, color, {}}); }
    void chooseFont(const FontChoice& font) { m_answers.push_back({Kind::Font, {}, 0, font}); }
    // The author cancels the next question, whatever its kind.
    void cancel() { m_answers.push_back({std::nullopt, {}, 0, {}}); }

    // Reads answers from a script file; false when it cannot be read or a line is not
    // understood (nothing is then added).
    bool load(const QString& path);

    void setUnscriptedHandler(std::function<void(const QString& what)> handler) {
        m_unscripted = std::move(handler);
    }

    const QList<Asked>& asked() const { return m_asked; }
    bool scriptUsedUp() const { return m_answers.empty(); }

    std::optional<QString> askOpenFile(const FileRequest& request) override;
    std::optional<QStringList> askOpenFiles(const FileRequest& request) override;
    std::optional<QString> askSaveFile(const FileRequest& request) override;
    std::optional<QString> askFolder(const FileRequest& request) override;
    std::optional<qint32> askColor(qint32 initial) override;
    std::optional<FontChoice> askFont(const FontChoice& initial) override;

    static QString kindName(Kind kind);

  private:
    struct Answer {
        std::optional<Kind> kind;  // none: Cancel
        QString path;
        qint32 color = 0;
        FontChoice font;
    };

    // The next answer when it is of this kind; nothing for Cancel or a wrong script.
    std::optional<Answer> next(Kind kind);

    std::deque<Answer> m_answers;
    QList<Asked> m_asked;
    std::function<void(const QString&)> m_unscripted;
};
