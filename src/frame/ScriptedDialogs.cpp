#include "frame/ScriptedDialogs.h"

#include <QFile>
#include <QTextStream>

namespace {

// 0x00BBGGRR from "#rrggbb".
std::optional<qint32> parseColor(const QString& text) {
    const QString hex = text.trimmed();
    if (hex.size() != 7 || !hex.startsWith(QLatin1Char('#'))) return std::nullopt;
    bool ok = false;
    const uint rgb = hex.mid(1).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return qint32(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

std::optional<Dialogs::FontChoice> parseFont(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2) return std::nullopt;
    Dialogs::FontChoice font;
    font.name = parts[0].trimmed();
    bool ok = false;
    font.size = parts[1].trimmed().toDouble(&ok);
    if (!ok || font.size <= 0) return std::nullopt;
    for (const QString& part : parts.mid(2)) {
        const QString word = part.trimmed();
        if (word == QLatin1String("bold"))
            font.bold = true;
        else if (word == QLatin1String("italic"))
            font.italic = true;
        else if (word == QLatin1String("underline"))
            font.underline = true;
        else if (const auto color = parseColor(word))
            font.color = *color;
        else
            return std::nullopt;
    }
    return font;
}

}  // namespace

QString ScriptedDialogs::kindName(Kind kind) {
    switch (kind) {
        case Kind::Open:
            return QStringLiteral("open");
        case Kind::Save:
            return QStringLiteral("save");
        case Kind::Color:
            return QStringLiteral("color");
        case Kind::Font:
            return QStringLiteral("font");
        case Kind::OpenFiles:
            return QStringLiteral("openfiles");
        case Kind::Folder:
            return QStringLiteral("folder");
    }
    return {};
}

bool ScriptedDialogs::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    std::deque<Answer> read;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const QString verb = space < 0 ? line : line.left(space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
        if (verb == QLatin1String("cancel")) {
            read.push_back({std::nullopt, {}, 0, {}});
        } else if (verb == QLatin1String("open") && !rest.isEmpty()) {
            read.push_back({Kind::Open, rest, 0, {}});
        } else if (verb == QLatin1String("openfiles") && !rest.isEmpty()) {
            read.push_back({Kind::OpenFiles, rest, 0, {}});
        } else if (verb == QLatin1String("save") && !rest.isEmpty()) {
            read.push_back({Kind::Save, rest, 0, {}});
        } else if (verb == QLatin1String("folder") && !rest.isEmpty()) {
            read.push_back({Kind::Folder, rest, 0, {}});
        } else if (verb == QLatin1String("color")) {
            const auto color = parseColor(rest);
            if (!color) return false;
            read.push_back({Kind::Color, {}, *color, {}});
        } else if (verb == QLatin1String("font")) {
            const auto font = parseFont(rest);
            if (!font) return false;
            read.push_back({Kind::Font, {}, 0, *font});
        } else {
            return false;
        }
    }
    m_answers.insert(m_answers.end(), read.begin(), read.end());
    return true;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::next(Kind kind) {
    if (m_answers.empty()) {
        if (m_unscripted) m_unscripted(QStringLiteral("unscripted %1 dialog").arg(kindName(kind)));
        return std::nullopt;
    }
    Answer answer = m_answers.front();
    m_answers.pop_front();
    if (!answer.kind) return std::nullopt;
    if (*answer.kind != kind) {
        if (m_unscripted)
            m_unscripted(QStringLiteral("a %1 dialog where the script expected a %2 dialog")
                             .arg(kindName(kind), kindName(*answer.kind)));
        return std::nullopt;
    }
    return answer;
}

std::optional<QString> ScriptedDialogs::askOpenFile(const FileRequest& request) {
    m_asked.push_back({Kind::Open, request, 0, {}});
    const auto answer = next(Kind::Open);
    if (!answer) return std::nullopt;
    return answer->path;
}

std::optional<QStringList> ScriptedDialogs::askOpenFiles(const FileRequest& request) {
    m_asked.push_back({Kind::OpenFiles, request, 0, {}});
    const auto answer = next(Kind::OpenFiles);
    if (!answer) return std::nullopt;
    return answer->path.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

std::optional<QString> ScriptedDialogs::askSaveFile(const FileRequest& request) {
    m_asked.push_back({Kind::Save, request, 0, {}});
    const auto answer = next(Kind::Save);
    if (!answer) return std::nullopt;
    return answer->path;
}

std::optional<QString> ScriptedDialogs::askFolder(const FileRequest& request) {
    m_asked.push_back({Kind::Folder, request, 0, {}});
    const auto answer = next(Kind::Folder);
    if (!answer) return std::nullopt;
    return answer->path;
}

std::optional<qint32> ScriptedDialogs::askColor(qint32 initial) {
    m_asked.push_back({Kind::Color, {}, initial, {}});
    const auto answer = next(Kind::Color);
    if (!answer) return std::nullopt;
    return answer->color;
}

std::optional<Dialogs::FontChoice> ScriptedDialogs::askFont(const FontChoice& initial) {
    m_asked.push_back({Kind::Font, {}, 0, initial});
    const auto answer = next(Kind::Font);
    if (!answer) return std::nullopt;
    return answer->font;
}
