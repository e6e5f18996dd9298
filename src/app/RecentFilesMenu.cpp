#include "app/RecentFilesMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "app/RecentFiles.h"

namespace {
// Longer paths would stretch the menu across the screen.
constexpr qsizetype MaxCaptionPath = 60;
}  // namespace

RecentFilesMenu::RecentFilesMenu(QMenu* menu, QAction* before, QObject* parent) : QObject(parent) {
    for (int number = 1; number <= RecentFiles::MaxCount; ++number) {
        auto* action = new QAction(menu);
        action->setObjectName(QStringLiteral("mnu_recent_") + QString::number(number));
        menu->insertAction(before, action);
        connect(action, &QAction::triggered, this, [this, action] {
            const QString path = action->data().toString();
            if (!path.isEmpty()) emit chosen(path);
        });
        m_items << action;
    }
    m_separator = menu->insertSeparator(before);
    m_separator->setObjectName(QStringLiteral("mnu_recent_separator"));
    refresh();
}

QAction* RecentFilesMenu::item(int number) const {
    return number >= 1 && number <= m_items.size() ? m_items[number - 1] : nullptr;
}

void RecentFilesMenu::refresh() {
    const QStringList paths = RecentFiles::list();
    for (int i = 0; i < m_items.size(); ++i) {
        QAction* action = m_items[i];
        const QString path = paths.value(i);
        action->setData(path);
        action->setText(path.isEmpty() ? QString() : caption(i + 1, path));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setVisible(!path.isEmpty());
    }
    m_separator->setVisible(!paths.isEmpty());
}

void RecentFilesMenu::add(const QString& path) {
    RecentFiles::add(path);
    refresh();
}

void RecentFilesMenu::remove(const QString& path) {
    RecentFiles::remove(path);
    refresh();
}

QString RecentFilesMenu::caption(int number, const QString& path) {
    QString shown = QDir::toNativeSeparators(path);
    if (shown.size() > MaxCaptionPath) {
        QString name = QFileInfo(path).fileName();
        // A name too long by itself keeps its start and its end (the extension).
        constexpr qsizetype MaxName = MaxCaptionPath - 7, NameTail = 10;
        if (name.size() > MaxName)
            name = name.left(MaxName - NameTail - 3) + QStringLiteral("...") + name.right(NameTail);
        const qsizetype head = std::max<qsizetype>(MaxCaptionPath - name.size() - 4, 3);
        shown = shown.left(head) + QStringLiteral("...") + QDir::separator() + name;
    }
    // An ampersand in a folder name is text, not an accelerator.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + QString::number(number) + QLatin1Char(' ') + shown;
}
