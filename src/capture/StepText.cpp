#include "capture/StepText.h"

#include <QRegularExpression>

namespace {

// Past this a name is far too long to show whole: what ends it is not looked at.
constexpr qsizetype MaxScannedLength = 4096;

// Characters that only steer the layout of text, which a name from another program may
// carry to turn our sentence around: the bidirectional embeddings, overrides and isolates.
bool isDirectionControl(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString withoutControls(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (isDirectionControl(c.unicode())) continue;
        out += c.category() == QChar::Other_Control ? QChar(u' ') : c;
    }
    return out;
}

// Toolkits mark the letter that opens a control with the keyboard by a "&" before it, and
// write "&&" for a real one. A name with a single "&" before a letter or digit still has
// its marker; "Tom & Jerry" does not.
QString withoutMnemonic(const QString& name) {
    const qsizetype at = name.indexOf(u'&');
    if (at < 0) return name;
    if (name.contains(QStringLiteral("&&")))
        return QString(name).replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (name.indexOf(u'&', at + 1) >= 0) return name;
    if (at + 1 >= name.size() || !name.at(at + 1).isLetterOrNumber()) return name;
    return name.left(at) + name.mid(at + 1);
}

// A shortcut some toolkits append to a menu item's name: after a tab, after a run of
// spaces, or in brackets ("Enregistrer (Ctrl+S)", "Fichier (&F)").
QString withoutShortcut(QString name) {
    const qsizetype tab = name.indexOf(u'\t');
    if (tab >= 0) name.truncate(tab);
    name = name.trimmed();
    // The end of a name this long is cut off anyway, shortcut and all.
    if (name.size() > MaxScannedLength) return name;
    static const QRegularExpression trailing(
        QStringLiteral("(?:\\s{2,}|\\s*\\()"
                       "(?:(?:(?:Ctrl|Control|Maj|Shift|Alt|AltGr|Meta|Super|Cmd|Win)"
                       "\\s*\\+\\s*)+\\S+|F\\d{1,2}|&\\w)"
                       "\\)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = trailing.match(name);
    // A match opened with "(" has to close with ")", and one after spaces must not.
    if (match.hasMatch()) {
        const QString found = match.captured(0).trimmed();
        const bool bracketed = found.startsWith(u'(');
        if (bracketed == found.endsWith(u')')) name.truncate(match.capturedStart(0));
    }
    return name;
}

// At most `limit` characters, "…" included, cut at a space near the end when there is one,
// never inside a character made of two UTF-16 units.
QString shortened(const QString& name, int limit) {
    if (name.size() <= limit) return name;
    qsizetype cut = limit - 1;
    if (name.at(cut).isLowSurrogate()) --cut;
    const qsizetype space = name.lastIndexOf(u' ', cut);
    if (space > cut - 20 && space > 0) cut = space;
    QString head = name.left(cut);
    while (!head.isEmpty() && (head.back().isSpace() || head.back().isPunct()) &&
           head.back() != u')' && head.back() != u'»')
        head.chop(1);
    return head + QStringLiteral("…");
}

}  // namespace

namespace StepText {

QString cleanName(const QString& name) {
    const QString cleaned = withoutMnemonic(withoutControls(withoutShortcut(name)).simplified());
    return shortened(cleaned.simplified(), MaxNameLength);
}

QString sentence(AccessibleRole role, const QString& name) {
    const QString shown = cleanName(name);
    if (shown.isEmpty()) return {};
    switch (role) {
        case AccessibleRole::PushButton:
            return QStringLiteral("Cliquez sur le bouton « %1 »").arg(shown);
        case AccessibleRole::Menu:
            return QStringLiteral("Cliquez sur le menu « %1 »").arg(shown);
        case AccessibleRole::MenuItem:
            return QStringLiteral("Choisissez « %1 » dans le menu").arg(shown);
        case AccessibleRole::CheckBox:
            return QStringLiteral("Cochez « %1 »").arg(shown);
        case AccessibleRole::PageTab:
            return QStringLiteral("Cliquez sur l'onglet « %1 »").arg(shown);
        case AccessibleRole::Link:
            return QStringLiteral("Cliquez sur le lien « %1 »").arg(shown);
        case AccessibleRole::TextField:
            return QStringLiteral("Cliquez dans le champ « %1 »").arg(shown);
        default:
            return QStringLiteral("Cliquez sur « %1 »").arg(shown);
    }
}

}  // namespace StepText
