#include "editor/frmSpelling.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "frame/ErrorEdge.h"
#include "frame/Trace.h"
#include "richtext/SpellChecker.h"

frmSpelling::frmSpelling(Tour& tour, SpellChecker& checker, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_tour(tour),
      m_checker(checker),
      m_walk(tour, checker),
      m_place(new QLabel(this)),
      m_sentence(new QLabel(this)),
      m_replacement(new QLineEdit(this)),
      m_suggestions(new QListWidget(this)),
      m_replace(new QPushButton(QStringLiteral("Remplacer"), this)),
      m_ignore(new QPushButton(QStringLiteral("Ignorer"), this)),
      m_ignoreAll(new QPushButton(QStringLiteral("Ignorer tout"), this)),
      m_add(new QPushButton(QStringLiteral("Ajouter au dictionnaire"), this)),
      m_close(new QPushButton(QStringLiteral("Fermer"), this)) {
    setObjectName(QStringLiteral("frmSpelling"));
    setWindowTitle(QStringLiteral("Vérifier l'orthographe"));
    setModal(true);
    m_place->setObjectName(QStringLiteral("lblPlace"));
    m_sentence->setObjectName(QStringLiteral("lblSentence"));
    m_sentence->setTextFormat(Qt::RichText);
    m_sentence->setWordWrap(true);
    m_sentence->setMinimumWidth(320);
    m_sentence->setFrameShape(QFrame::StyledPanel);
    m_sentence->setMargin(4);
    m_replacement->setObjectName(QStringLiteral("txtReplacement"));
    m_suggestions->setObjectName(QStringLiteral("lstSuggestions"));
    m_replace->setObjectName(QStringLiteral("cmdReplace"));
    m_ignore->setObjectName(QStringLiteral("cmdIgnore"));
    m_ignoreAll->setObjectName(QStringLiteral("cmdIgnoreAll"));
    m_add->setObjectName(QStringLiteral("cmdAdd"));
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_replace->setDefault(true);

    auto* replacementLabel = new QLabel(QStringLiteral("&Remplacer par :"), this);
    replacementLabel->setBuddy(m_replacement);
    auto* suggestionsLabel = new QLabel(QStringLiteral("&Suggestions :"), this);
    suggestionsLabel->setBuddy(m_suggestions);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_replace, m_ignore, m_ignoreAll, m_add}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_close);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_place, 0, 0);
    layout->addWidget(m_sentence, 1, 0);
    layout->addWidget(replacementLabel, 2, 0);
    layout->addWidget(m_replacement, 3, 0);
    layout->addWidget(suggestionsLabel, 4, 0);
    layout->addWidget(m_suggestions, 5, 0);
    layout->addLayout(buttons, 1, 1, 5, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(5, 1);

    connect(m_suggestions, &QListWidget::currentTextChanged, m_replacement, &QLineEdit::setText);
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, [this] { replace(); });
    connect(m_replacement, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_replace->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_replace, &QPushButton::clicked, this, &frmSpelling::replace);
    connect(m_ignore, &QPushButton::clicked, this, &frmSpelling::advance);
    connect(m_ignoreAll, &QPushButton::clicked, this, [this] {
        if (m_finding) m_walk.ignoreAll(m_finding->word);
        advance();
    });
    connect(m_add, &QPushButton::clicked, this, &frmSpelling::addToDictionary);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

frmSpelling::~frmSpelling() = default;

QString frmSpelling::endMessage() {
    return QStringLiteral("La vérification de l'orthographe est terminée.");
}

bool frmSpelling::start() {
    advance();
    return m_finding.has_value();
}

void frmSpelling::advance() {
    m_finding = m_walk.next();
    if (!m_finding) {
        m_finished = true;
        accept();
        return;
    }
    present(*m_finding);
}

void frmSpelling::present(const SpellingWalk::Finding& f) {
    m_place->setText(
        QStringLiteral("Vue %1 — %2").arg(f.slidePosition).arg(TourTextsModel::kindName(f.kind)));
    const QString& s = f.sentence;
    const int at = std::clamp(f.startInSentence, 0, int(s.size()));
    m_sentence->setText(s.left(at).toHtmlEscaped() + QStringLiteral("<b><font color=\"#c00000\">") +
                        s.mid(at, f.word.size()).toHtmlEscaped() + QStringLiteral("</font></b>") +
                        s.mid(at + f.word.size()).toHtmlEscaped());
    m_suggestions->clear();
    const QStringList proposals = m_checker.suggestions(f.word);
    m_suggestions->addItems(proposals);
    if (proposals.isEmpty()) {
        m_replacement->setText(f.word);
    } else {
        m_suggestions->setCurrentRow(0);  // and so the replacement
    }
    emit showSlide(f.slideKey);
}

void frmSpelling::replace() {
    Trace trace;
    const QString replacement = m_replacement->text().trimmed();
    if (!m_finding || replacement.isEmpty()) return;
    if (replacement == m_finding->word) return advance();
    if (!ErrorEdge::run([&] { m_walk.replace(*m_finding, replacement); })) return;
    advance();
}

void frmSpelling::addToDictionary() {
    if (m_finding) m_checker.addToPersonal(m_finding->word);
    advance();
}
