#pragma once

#include <QMap>
#include <QString>
#include <optional>

// The one facade through which every message box of the program is shown, so that
// tests (and the command line) can answer them. The widget implementation lives with
// the main window; without one, messages go to the standard error stream.
class MessageBoxes {
  public:
    enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
    enum class Icon { None, Critical, Question, Exclamation, Information };
    enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

    // Captions that name what each button does, in place of Oui, Non...
    using Captions = QMap<Answer, QString>;

    virtual ~MessageBoxes() = default;
    virtual Answer show(const QString& text, const QString& title, Buttons buttons, Icon icon) = 0;
    // Facades that cannot show captions (a script, the console) answer as for `show`.
    // `safe`, when given, is the button Enter presses.
    virtual Answer showCaptioned(const QString& text, const QString& title, Buttons buttons,
                                 Icon icon, const Captions&, std::optional<Answer> safe) {
        (void)safe;
        return show(text, title, buttons, icon);
    }

    // Message boxes of the program are titled "Pelorama" unless a Part says otherwise.
    static Answer ask(const QString& text, Buttons buttons, Icon icon,
                      const QString& title = QStringLiteral("Pelorama"));
    static Answer ask(const QString& text, Buttons buttons, Icon icon, const Captions& captions,
                      const QString& title = QStringLiteral("Pelorama"));
    // Every question whose answer could lose the author's work or files goes through
    // here: its default button, the one Enter presses, is `safe`.
    static Answer askDestructive(const QString& text, Buttons buttons, Icon icon, Answer safe,
                                 const Captions& captions = {},
                                 const QString& title = QStringLiteral("Pelorama"));

    static MessageBoxes& current();
    // Installs a facade (not owned); nullptr restores the console one.
    static void install(MessageBoxes* boxes);
};

// Prints each message on stderr and gives the answer that loses nothing and goes no
// further: Cancel, No, or Abort for the error dialog.
class ConsoleMessageBoxes final : public MessageBoxes {
  public:
    Answer show(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
};
