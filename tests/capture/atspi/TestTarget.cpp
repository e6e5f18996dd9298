// A small window of known controls for the tests that look at another program as the
// desktop shows it: accessibility look-ups, and captures of a click.
//
// Once shown it prints, one line each, "name<TAB>x<TAB>y" for the screen centre of every
// control, then "ready". Lines read on its standard input: "menu" opens the "Fichier" menu
// and prints its item's centre, then "ready"; "close" closes it again and prints "ready";
// "quit" ends it (with no input at all, it stays until killed). The background changes
// colour each time a mouse button is released anywhere in the window.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

namespace {

void printCentre(const QString& name, const QWidget* widget, QRect local) {
    const QPoint centre = widget->mapToGlobal(local.center());
    std::printf("%s\t%d\t%d\n", name.toUtf8().constData(), centre.x(), centre.y());
    std::fflush(stdout);
}

void printCentre(const QString& name, const QWidget* widget) {
    printCentre(name, widget, widget->rect());
}

void ready() {
    std::puts("ready");
    std::fflush(stdout);
}

// Changes the window's background on every release of a mouse button over it, wherever.
class ReleaseColours : public QObject {
  public:
    explicit ReleaseColours(QWidget* window) : QObject(window), m_window(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            static const QColor colours[] = {QColor(0xF0, 0xF0, 0xF0), QColor(0x40, 0x90, 0xE0)};
            m_next = 1 - m_next;
            QPalette palette = m_window->palette();
            palette.setColor(QPalette::Window, colours[m_next]);
            m_window->setPalette(palette);
        }
        return false;
    }

  private:
    QWidget* m_window;
    int m_next = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelorama-test-target"));
    // A text cursor that does not blink: two captures of the window at any moment are
    // the same picture.
    QApplication::setCursorFlashTime(0);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Cible de test"));
    window.setAutoFillBackground(true);
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&Fichier"));
    QAction* open = file->addAction(QStringLiteral("&Ouvrir…"));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("&Enregistrer"));
    auto* cancel = new QPushButton(QStringLiteral("Annuler"));
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    auto* grid = new QCheckBox(QStringLiteral("Afficher la grille"));
    layout->addWidget(grid);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("&Nom :"));
    auto* name = new QLineEdit;
    nameLabel->setBuddy(name);
    name->setAccessibleName(QStringLiteral("Nom"));
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name);
    layout->addLayout(nameRow);
    auto* tabs = new QTabWidget;
    tabs->addTab(new QLabel(QStringLiteral("Réglages généraux")), QStringLiteral("Général"));
    tabs->addTab(new QLabel(QStringLiteral("Réglages avancés")), QStringLiteral("Avancé"));
    layout->addWidget(tabs);
    window.setCentralWidget(central);
    app.installEventFilter(new ReleaseColours(&window));

    window.resize(480, 360);
    window.move(40, 40);
    window.show();

    const auto printAll = [&] {
        printCentre(QStringLiteral("Enregistrer"), save);
        printCentre(QStringLiteral("Annuler"), cancel);
        // A check box answers clicks on its box and text only, not the rest of its row.
        printCentre(QStringLiteral("Afficher la grille"), grid,
                    QRect(QPoint(0, 0), QSize(grid->sizeHint().width(), grid->height())));
        printCentre(QStringLiteral("Nom"), name);
        printCentre(QStringLiteral("Fichier"), window.menuBar(),
                    window.menuBar()->actionGeometry(file->menuAction()));
        printCentre(QStringLiteral("Général"), tabs->tabBar(), tabs->tabBar()->tabRect(0));
        ready();
    };
    // Once the window is mapped and laid out, so that its positions are final.
    QTimer::singleShot(300, &window, printAll);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64] = {};
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
        const QByteArray command = QByteArray(line, n > 0 ? int(n) : 0).trimmed();
        if (n <= 0) {
            // No input (started from a script with none): the window stays until killed.
            input.setEnabled(false);
        } else if (command == "quit") {
            QApplication::quit();
        } else if (command == "close") {
            file->hide();
            ready();
        } else if (command == "menu") {
            window.menuBar()->setActiveAction(file->menuAction());
            QTimer::singleShot(300, file, [&] {
                printCentre(QStringLiteral("Ouvrir…"), file, file->actionGeometry(open));
                ready();
            });
        }
    });
    return QApplication::exec();
}
