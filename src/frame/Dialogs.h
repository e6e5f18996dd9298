#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The one facade through which the program asks the author for a file, a colour or a
// font. Each question returns the choice, or nothing when the author cancels; nothing
// is kept between questions. The Qt dialogs live with the main window; tests and the
// command line install a scripted or a null implementation.
class Dialogs {
  public:
    // What a file dialog is opened with.
    struct FileRequest {
        QString title;
        // "Description|pattern", more pairs joined by further bars.
        QString filter;
        QString defaultSuffix;  // added to a typed name that has none
        QString initialName;
        QString initialDir;
        bool operator==(const FileRequest&) const = default;
    };

    // A font as the font dialog shows and returns it; colours are 0x00BBGGRR.
    struct FontChoice {
        QString name;
        double size = 8.25;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        qint32 color = 0;
        bool operator==(const FontChoice&) const = default;
    };

    virtual ~Dialogs() = default;

    virtual std::optional<QString> askOpenFile(const FileRequest& request) = 0;
    // Several existing files at once, in the order chosen; cancelled unless implemented.
    virtual std::optional<QStringList> askOpenFiles(const FileRequest& request) {
        (void)request;
        return std::nullopt;
    }
    // The Qt implementation asks before replacing an existing file.
    virtual std::optional<QString> askSaveFile(const FileRequest& request) = 0;
    // A folder, new or existing; cancelled unless implemented. Uses the request's title
    // and initial folder.
    virtual std::optional<QString> askFolder(const FileRequest& request) {
        (void)request;
        return std::nullopt;
    }
    virtual std::optional<qint32> askColor(qint32 initial) = 0;
    virtual std::optional<FontChoice> askFont(const FontChoice& initial) = 0;

    // The installed implementation; every question is cancelled when none is.
    static Dialogs& current();
    // Installs an implementation (not owned); nullptr restores the null one.
    static void install(Dialogs* dialogs);

    // Qt's name filters for a filter setting: "Tours (*.plr)|*.plr" gives
    // "Tours (*.plr)", "Images|*.bmp;*.gif" gives "Images (*.bmp *.gif)".
    static QStringList nameFilters(const QString& filter);
};

// Cancels every question: for sessions where nobody can answer.
class NullDialogs final : public Dialogs {
  public:
    std::optional<QString> askOpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> askSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<qint32> askColor(qint32) override { return std::nullopt; }
    std::optional<FontChoice> askFont(const FontChoice&) override { return std::nullopt; }
};
