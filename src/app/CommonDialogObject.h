#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class Proc;

// The program's one common-dialog component for file, colour and font choices. A caller
// writes the settings it needs just before showing a dialog (the instance is shared, so
// it sets again whatever it relies on, CancelError included), shows it and reads the
// results. Results change only when the author confirms: Cancel leaves every value as it
// was and, with CancelError on, comes back from the Show call as a PeloramaError.
//
// The Qt dialogs are the default implementation; tests install a scripted one.
class CommonDialogObject {
  public:
    // The error a cancelled dialog raises when CancelError is on.
    static constexpr qint32 CancelErrorNumber = 32755;

    // Flag values as callers pass them, each the sum of the bits below.
    static constexpr qint32 OverwritePrompt = 2;
    static constexpr qint32 HideReadOnly = 4;
    static constexpr qint32 FileMustExist = 4096;
    static constexpr qint32 ScreenFonts = 1;
    static constexpr qint32 PrinterFonts = 2;
    static constexpr qint32 Effects = 256;
    static constexpr qint32 OpenFlags = FileMustExist | HideReadOnly;          // 4100
    static constexpr qint32 SaveFlags = OverwritePrompt | HideReadOnly;        // 6
    static constexpr qint32 FontFlags = ScreenFonts | PrinterFonts | Effects;  // 259

    enum class Kind { Open, Save, Color, Font };

    // What a confirmed font dialog gives back.
    struct FontChoice {
        QString name;
        double size = 8.25;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        qint32 color = 0;
        bool operator==(const FontChoice&) const = default;
    };

    // Everything a caller can set, and the results of the last confirmed dialog.
    struct Settings {
        QPointer<QWidget> owner;
        bool cancelError = false;
        qint32 flags = 0;
        QString filter;
        QString dialogTitle;
        QString defaultExt;
        QString fileName;
        QString initDir;
        QString fontName;
        double fontSize = 8.25;
        bool fontBold = false;
        bool fontItalic = false;
        bool fontUnderline = false;
        qint32 color = 0;  // 0x00BBGGRR, the colour dialog's and the font dialog's
    };

    virtual ~CommonDialogObject() = default;

    void setOwner(QWidget* owner) { m_settings.owner = owner; }
    QWidget* owner() const { return m_settings.owner; }
    void setCancelError(bool on) { m_settings.cancelError = on; }
    bool CancelError() const { return m_settings.cancelError; }
    void setFlags(qint32 flags) { m_settings.flags = flags; }
    qint32 Flags() const { return m_settings.flags; }
    // "Description|pattern", more pairs joined by further bars.
    void setFilter(const QString& filter) { m_settings.filter = filter; }
    const QString& Filter() const { return m_settings.filter; }
    void setDialogTitle(const QString& title) { m_settings.dialogTitle = title; }
    const QString& DialogTitle() const { return m_settings.dialogTitle; }
    void setDefaultExt(const QString& ext) { m_settings.defaultExt = ext; }
    const QString& DefaultExt() const { return m_settings.defaultExt; }
    void setFileName(const QString& name) { m_settings.fileName = name; }
    const QString& FileName() const { return m_settings.fileName; }
    void setInitDir(const QString& dir) { m_settings.initDir = dir; }
    const QString& InitDir() const { return m_settings.initDir; }
    void setFontName(const QString& name) { m_settings.fontName = name; }
    const QString& FontName() const { return m_settings.fontName; }
    void setFontSize(double points) { m_settings.fontSize = points; }
    double FontSize() const { return m_settings.fontSize; }
    void setFontBold(bool on) { m_settings.fontBold = on; }
    bool FontBold() const { return m_settings.fontBold; }
    void setFontItalic(bool on) { m_settings.fontItalic = on; }
    bool FontItalic() const { return m_settings.fontItalic; }
    void setFontUnderline(bool on) { m_settings.fontUnderline = on; }
    bool FontUnderline() const { return m_settings.fontUnderline; }
    void setColor(qint32 color) { m_settings.color = color; }
    qint32 Color() const { return m_settings.color; }

    const Settings& settings() const { return m_settings; }

    // Each returns when the author closes the dialog. Confirmed: FileName, Color or the
    // font values hold the choice. Cancelled: nothing changes, and with CancelError on a
    // PeloramaError numbered CancelErrorNumber is thrown.
    void ShowOpen();
    void ShowSave();
    void ShowColor();
    void ShowFont();

    // The colour question as every caller of ours asks it: CancelError on, `owner` as
    // the parent, `initial` shown. The chosen colour, or nothing when the author
    // cancels; the cancellation goes through `proc`'s resume-next handling, as part of
    // the caller's own procedure.
    std::optional<qint32> askColor(Proc& proc, QWidget* owner, qint32 initial);

    // Qt's name filters for a filter setting: "Tours (*.plr)|*.plr" gives
    // "Tours (*.plr)", "Images|*.bmp;*.gif" gives "Images (*.bmp *.gif)".
    static QStringList nameFilters(const QString& filter);

    // The shared instance: the installed one, else the Qt dialogs created on first use.
    static CommonDialogObject& current();
    // Installs an implementation (not owned); nullptr restores the Qt dialogs.
    static void install(CommonDialogObject* dialogs);

  protected:
    // One dialog run on settings(); nullopt when the author cancelled. Implementations
    // leave the settings alone: storing results is done here.
    virtual std::optional<QString> runFileDialog(Kind kind) = 0;
    virtual std::optional<qint32> runColorDialog() = 0;
    virtual std::optional<FontChoice> runFontDialog() = 0;

  private:
    void cancelled() const;

    Settings m_settings;
};
