#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextDocument>
#include <QToolBar>
#include <algorithm>
#include <memory>

#include "app/FrenchTranslations.h"
#include "app/HelpViewer.h"
#include "app/RecentFilesMenu.h"
#include "app/frmCapture.h"
#include "app/frmMainFixture.h"
#include "capture/NullCapturePlatform.h"
#include "editor/BalloonCtrl.h"
#include "editor/NoteCtrl.h"
#include "editor/RtfCtrl.h"

namespace {

// The guide of the source tree, which the next install ships and F1 opens from a build.
QString guideFile() {
    return QStringLiteral(PELORAMA_SOURCE_SHARE "/") + QString::fromLatin1(HelpViewer::GuidePath);
}

QString guideHtml() {
    QFile file(guideFile());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// What a reader sees of some HTML: no tags, entities decoded, every run of spaces (the
// non-breaking ones included) one space.
QString readable(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

// A caption as the author reads it and the guide writes it: no accelerator marks ("&&"
// is an ampersand), no shortcut shown after a tab, no ellipsis of an item that opens a
// dialog ("Copier vers ..." is "Copier vers").
QString shownText(const QString& caption) {
    const QString beforeTab = caption.section(QLatin1Char('\t'), 0, 0);
    QString text;
    for (qsizetype i = 0; i < beforeTab.size(); ++i) {
        if (beforeTab[i] != QLatin1Char('&')) {
            text += beforeTab[i];
        } else if (i + 1 < beforeTab.size() && beforeTab[i + 1] == QLatin1Char('&')) {
            text += QLatin1Char('&');
            ++i;
        }
    }
    text = text.trimmed();
    for (const QString& ellipsis : {QStringLiteral("..."), QStringLiteral("…")})
        if (text.endsWith(ellipsis)) text.chop(ellipsis.size());
    return text.trimmed();
}

// One thing the author can choose, where it is and the keys that choose it, as shown.
struct Choice {
    QString where;  // "Fichier › Capturer", for the failure message
    QString text;
    QStringList keys;
};

QStringList keysOf(const QAction& action) {
    QStringList keys;
    for (const QKeySequence& key : action.shortcuts())
        keys << key.toString(QKeySequence::NativeText);
    // A text box handles its own keys; its menu only shows them after a tab.
    const QString shown = action.text().section(QLatin1Char('\t'), 1);
    if (!shown.isEmpty()) keys << QKeySequence(shown).toString(QKeySequence::NativeText);
    return keys;
}

// The items of a menu and of its sub-menus, separators and recent tours left out: those
// are named after the author's files.
void collect(const QMenu& menu, const QString& path, QList<Choice>& choices) {
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || action->objectName().startsWith(QLatin1String("mnu_recent_")))
            continue;
        const QString text = shownText(action->text());
        const QString where = path.isEmpty() ? text : path + QStringLiteral(" › ") + text;
        choices.append({where, text, keysOf(*action)});
        if (action->menu()) collect(*action->menu(), where, choices);
    }
}

QList<Choice> menuBarChoices(const QMenuBar& bar) {
    QList<Choice> choices;
    for (QAction* title : bar.actions()) {
        const QString text = shownText(title->text());
        choices.append({text, text, {}});
        if (title->menu()) collect(*title->menu(), text, choices);
    }
    return choices;
}

QList<Choice> menuChoices(const QMenu& menu, const QString& where) {
    QList<Choice> choices;
    collect(menu, where, choices);
    return choices;
}

// Fails, naming each choice the guide leaves out, one per line.
void expectNamedInGuide(const QList<Choice>& choices) {
    const QString guide = readable(guideHtml());
    QStringList missing;
    for (const Choice& choice : choices)
        if (!guide.contains(choice.text)) missing << choice.where;
    EXPECT_TRUE(missing.isEmpty()) << guideFile().toStdString() << " leaves out:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

// The rows of the shortcut tables: the key as its header cell shows it, and the rest.
QList<std::pair<QString, QString>> shortcutRows() {
    const QString html = guideHtml();
    const qsizetype start = html.indexOf(QLatin1String("id=\"raccourcis\""));
    if (start < 0) return {};
    static const QRegularExpression row(QStringLiteral("<tr>\\s*<th[^>]*>(.*?)</th>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QList<std::pair<QString, QString>> rows;
    for (const auto& match : row.globalMatch(html.mid(start)))
        rows.append({readable(match.captured(1)), readable(match.captured(2))});
    return rows;
}

class HelpGuideTest : public frmMainFixture {
  protected:
    void SetUp() override {
        ASSERT_FALSE(guideHtml().isEmpty()) << guideFile().toStdString();
        frmMainFixture::SetUp();
    }
};

// Each item of each menu of the bar, sub-menus included, as the author reads it; the
// recent tours, named after files, stay out.
TEST_F(HelpGuideTest, NamesEveryItemOfTheMenuBar) {
    window->recentFiles()->add(QDir::temp().filePath(QStringLiteral("Mes tours/démo.plr")));
    const QList<Choice> choices = menuBarChoices(*window->menuBar());
    ASSERT_TRUE(std::any_of(choices.begin(), choices.end(), [](const Choice& c) {
        return c.where == "Fichier › Capturer";
    })) << "the walk goes into the menus";
    expectNamedInGuide(choices);
}

// The menus of a right click on the slide, its cursor, the balloon, the note, their
// texts and the capture frame.
TEST_F(HelpGuideTest, NamesEveryItemOfTheRightClickMenus) {
    newTour(1);
    SlideViewer* viewer = window->SlideViewer1();
    auto* text = viewer->balloon()->findChild<RtfCtrl*>();
    ASSERT_NE(text, nullptr);
    const std::unique_ptr<CapturePlatform> platform = NullCapturePlatform::create();
    frmCapture frame(*platform, QSize(320, 200), [](const Picture&, const auto&, const auto&) {});

    const std::pair<std::unique_ptr<QMenu>, QString> menus[] = {
        {std::unique_ptr<QMenu>(viewer->buildBackgroundMenu()), QStringLiteral("vue")},
        {std::unique_ptr<QMenu>(viewer->buildCursorMenu()), QStringLiteral("curseur")},
        {std::unique_ptr<QMenu>(viewer->balloon()->buildContextMenu()), QStringLiteral("bulle")},
        {std::unique_ptr<QMenu>(viewer->note()->buildContextMenu()), QStringLiteral("note")},
        {std::unique_ptr<QMenu>(text->buildContextMenu()), QStringLiteral("texte")},
    };
    QList<Choice> choices;
    for (const auto& [menu, where] : menus) choices << menuChoices(*menu, where);
    choices << menuChoices(*frame.popupMenu(), QStringLiteral("cadre de capture"));
    expectNamedInGuide(choices);
}

// The buttons are told apart by their tool tips: the guide gives each one.
TEST_F(HelpGuideTest, NamesEveryToolbarButton) {
    QList<Choice> choices;
    for (const QToolBar* toolbar :
         {window->ToolbarTop(), window->tbrSlideTools(), window->tbrPlay()})
        for (const QAction* button : toolbar->actions())
            if (!button->isSeparator())
                choices.append({toolbar->objectName() + QStringLiteral(" › ") + button->toolTip(),
                                button->toolTip(),
                                {}});
    ASSERT_FALSE(choices.isEmpty());
    expectNamedInGuide(choices);
}

// Every key of the menus, written as the menus write it in French ("Maj+Suppr"), has a
// row of the shortcut tables that names its item.
TEST_F(HelpGuideTest, ListsEveryShortcutOfTheMenusWithItsItem) {
    FrenchTranslations french;
    const auto restoreLocale = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    ASSERT_TRUE(french.install(*QCoreApplication::instance()))
        << "qt6-translations-l10n gives qtbase_fr";
    const std::unique_ptr<QMenu> textMenu(
        window->SlideViewer1()->balloon()->findChild<RtfCtrl*>()->buildContextMenu());
    // No tour: "Annuler" is not yet followed by what it would undo.
    const QList<Choice> choices =
        menuBarChoices(*window->menuBar()) + menuChoices(*textMenu, QStringLiteral("texte"));
    const QList<std::pair<QString, QString>> rows = shortcutRows();
    ASSERT_FALSE(rows.isEmpty()) << "no shortcut table under id=\"raccourcis\"";

    QStringList missing;
    int keys = 0;
    for (const Choice& choice : choices) {
        for (const QString& key : choice.keys) {
            ++keys;
            const bool listed = std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
                return row.first == key && row.second.contains(choice.text);
            });
            if (!listed) missing << key + QStringLiteral(" : ") + choice.where;
        }
    }
    EXPECT_GT(keys, 0);
    EXPECT_TRUE(missing.isEmpty()) << "not in a row of the shortcut tables with their item:\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

// One French page that works from the disk, offline: its links land on its own sections,
// whatever it shows lies beside it, and nothing is announced as still to come.
TEST(HelpGuidePageTest, IsOneFrenchPageThatWorksOffline) {
    const QString html = guideHtml();
    ASSERT_FALSE(html.isEmpty()) << guideFile().toStdString();
    EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral("<html[^>]*\\slang=\"fr\""))));
    EXPECT_FALSE(
        readable(html).contains(QLatin1String("pas encore disponible"), Qt::CaseInsensitive));
    EXPECT_FALSE(html.contains(QLatin1String("<script"), Qt::CaseInsensitive));

    static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]+)\""));
    QStringList ids;
    for (const auto& match : id.globalMatch(html)) ids << match.captured(1);
    static const QRegularExpression anchor(QStringLiteral("\\shref=\"#([^\"]*)\""));
    QStringList targets;
    for (const auto& match : anchor.globalMatch(html)) targets << match.captured(1);
    for (const QString& target : targets)
        EXPECT_TRUE(ids.contains(target)) << "#" << target.toStdString();
    // The table of contents leads to every chapter.
    static const QRegularExpression chapter(QStringLiteral("<h2 id=\"([^\"]+)\">\\d+\\."));
    int chapters = 0;
    for (const auto& match : chapter.globalMatch(html)) {
        ++chapters;
        EXPECT_TRUE(targets.contains(match.captured(1))) << "#" << match.captured(1).toStdString();
    }
    EXPECT_GT(chapters, 0) << "numbered chapters";

    const QDir folder = QFileInfo(guideFile()).dir();
    static const QRegularExpression source(QStringLiteral("\\ssrc=\"([^\"]+)\""));
    for (const auto& match : source.globalMatch(html)) {
        const QString path = match.captured(1);
        EXPECT_FALSE(path.contains(QLatin1String("//")) || path.contains(QLatin1Char(':')))
            << "loaded from elsewhere: " << path.toStdString();
        EXPECT_TRUE(QFileInfo(folder.filePath(path)).isFile()) << path.toStdString();
    }
}

}  // namespace
