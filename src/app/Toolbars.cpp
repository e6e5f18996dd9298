#include "app/Toolbars.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QToolBar>

#include "app/DataPaths.h"
#include "frame/PeloramaError.h"

namespace {

struct Button {
    const char* key;  // empty for a separator
    const char* icon;
    QString toolTip;
};

QToolBar* makeToolbar(QWidget* parent, const char* name, Qt::Orientation orientation) {
    auto* toolbar = new QToolBar(parent);
    toolbar->setObjectName(QString::fromLatin1(name));
    toolbar->setOrientation(orientation);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(22, 22));
    // The toolbars stay where the window puts them: no hiding through a context menu.
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar->toggleViewAction()->setVisible(false);
    return toolbar;
}

QList<QAction*> fill(QToolBar* toolbar, const QList<Button>& buttons) {
    QList<QAction*> actions;
    for (const Button& b : buttons) {
        if (!*b.key) {
            actions.append(toolbar->addSeparator());
            continue;
        }
        QAction* action =
            toolbar->addAction(Toolbars::icon(QString::fromLatin1(b.icon)), b.toolTip);
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(b.toolTip);
        actions.append(action);
    }
    return actions;
}

QStyle::StandardPixmap standIn(const QString& name) {
    static const QMap<QString, QStyle::StandardPixmap> standIns{
        {QStringLiteral("new"), QStyle::SP_FileIcon},
        {QStringLiteral("open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("first"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("last"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("design"), QStyle::SP_MediaStop},
        {QStringLiteral("play"), QStyle::SP_MediaPlay},
        {QStringLiteral("undo"), QStyle::SP_ArrowBack},
        {QStringLiteral("redo"), QStyle::SP_ArrowForward},
    };
    return standIns.value(name, QStyle::SP_FileDialogDetailedView);
}

}  // namespace

QIcon Toolbars::icon(const QString& name) {
    const QString file = DataPaths::find(QStringLiteral("icons/") + name + QStringLiteral(".svg"));
    if (!file.isEmpty()) {
        QIcon icon(file);
        if (!icon.pixmap(22, 22).isNull()) return icon;
    }
    return QApplication::style()->standardIcon(standIn(name));
}

Toolbars::Toolbars(QWidget* parent)
    : ToolbarTop(makeToolbar(parent, "ToolbarTop", Qt::Horizontal)),
      tbrSlideTools(makeToolbar(parent, "tbrSlideTools", Qt::Vertical)),
      tbrPlay(makeToolbar(parent, "tbrPlay", Qt::Horizontal)),
      m_modes(new QActionGroup(tbrPlay)) {
    m_top =
        fill(ToolbarTop, {{"tbrNew", "new", QStringLiteral("Nouvelle présentation")},
                          {"tbrOpen", "open", QStringLiteral("Ouvrir une présentation")},
                          {"tbrSave", "save", QStringLiteral("Sauver la présentation courante")},
                          {"", "", {}},
                          {"tbrSnapshot", "snapshot", QStringLiteral("Capturer de nouvelles vues")},
                          {"", "", {}},
                          {"tbrDup", "dup", QStringLiteral("Dupliquer la vue courante")},
                          {"tbrMask", "mask", QStringLiteral("Masquer la vue courante")},
                          {"tbrCopy", "copy", QStringLiteral("Copier la vue vers...")},
                          {"tbrMove", "move", QStringLiteral("Déplacer la vue vers...")},
                          {"", "", {}},
                          {"tbrDelete", "delete", QStringLiteral("Supprimer la vue courante")},
                          {"", "", {}},
                          {"tbrUndo", "undo", QStringLiteral("Annuler")},
                          {"tbrRedo", "redo", QStringLiteral("Rétablir")}});
    m_slideTools = fill(tbrSlideTools, {{"tbrBalloon", "balloon", QStringLiteral("Bulle")},
                                        {"tbrNote", "note", QStringLiteral("Note")},
                                        {"tbrCursor", "cursor", QStringLiteral("Curseur")},
                                        {"tbrImage", "image", QStringLiteral("Ajouter un cadre")},
                                        {"tbrLink", "link", QStringLiteral("Ajouter un lien")}});
    for (int i = 0; i < 3; ++i) m_slideTools[i]->setCheckable(true);
    m_play = fill(tbrPlay, {{"tbrFirst", "first", QStringLiteral("retour à la première vue")},
                            {"tbrLast", "last", QStringLiteral("avancer à la dernière vue")},
                            {"tbrDesign", "design", QStringLiteral("mode conception")},
                            {"tbrRun", "play", QStringLiteral("mode exécution")},
                            {"tbrExport", "export", QStringLiteral("exporter le Tour en HTML")}});
    m_modes->setExclusive(true);
    for (int i : {2, 3}) {
        m_play[i]->setCheckable(true);
        m_modes->addAction(m_play[i]);
    }
    m_play[2]->setChecked(true);
}

QAction* Toolbars::top(const QString& key) const {
    for (QAction* action : m_top)
        if (!action->isSeparator() && action->objectName() == key) return action;
    throw PeloramaError(35601, QStringLiteral("ToolbarTop"),
                        QStringLiteral("Elément introuvable : ") + key);
}

QAction* Toolbars::at(const QList<QAction*>& buttons, int position, const char* toolbar) {
    if (position < 1 || position > buttons.size())
        throw PeloramaError(35600, QString::fromLatin1(toolbar),
                            QStringLiteral("Index hors limites : %1").arg(position));
    return buttons[position - 1];
}

QAction* Toolbars::topAt(int position) const {
    return at(m_top, position, "ToolbarTop");
}
QAction* Toolbars::slideTool(int position) const {
    return at(m_slideTools, position, "tbrSlideTools");
}
QAction* Toolbars::play(int position) const {
    return at(m_play, position, "tbrPlay");
}
