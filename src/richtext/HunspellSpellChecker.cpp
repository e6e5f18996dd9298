#include "richtext/HunspellSpellChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <hunspell/hunspell.hxx>

namespace {

constexpr qsizetype MaxAnswers = 20000;
// Longer "words" are no French words; the dictionary is not asked.
constexpr qsizetype MaxWordLength = 100;

// Hunspell names encodings "ISO8859-15" where Qt wants "ISO-8859-15".
QByteArray qtEncodingName(const QString& hunspellName) {
    QString name = hunspellName.trimmed();
    if (name.startsWith(QLatin1String("ISO8859"), Qt::CaseInsensitive))
        name.insert(3, QLatin1Char('-'));
    return name.toLatin1();
}

bool readable(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

// The typographic apostrophe the author used, in the proposals too.
QString withApostrophesOf(const QString& original, QString proposal) {
    const QChar typographic(0x2019);
    if (original.contains(typographic))
        proposal.replace(QLatin1Char('\''), typographic);
    else if (original.contains(QLatin1Char('\'')))
        proposal.replace(typographic, QLatin1Char('\''));
    return proposal;
}

}  // namespace

QStringList HunspellSpellChecker::dictionaryFolders() {
    const QString chosen = qEnvironmentVariable(DictionaryFolderVariable);
    if (!chosen.isEmpty()) return {chosen};
    QStringList folders;
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/hunspell");
    folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell/dicts")
            << QStringLiteral("/usr/share/myspell");
    folders.removeDuplicates();
    return folders;
}

std::optional<HunspellSpellChecker::Dictionary> HunspellSpellChecker::findFrench(
    const QStringList& folders) {
    for (const QString& folder : folders) {
        const QDir dir(folder);
        QStringList names{QStringLiteral("fr_FR"), QStringLiteral("fr")};
        for (const QString& other : dir.entryList(
                 {QStringLiteral("fr_*.aff"), QStringLiteral("fr-*.aff")}, QDir::Files, QDir::Name))
            names << QFileInfo(other).completeBaseName();
        for (const QString& name : names) {
            const Dictionary d{dir.filePath(name + QStringLiteral(".aff")),
                               dir.filePath(name + QStringLiteral(".dic"))};
            if (readable(d.affix) && readable(d.words)) return d;
        }
    }
    return std::nullopt;
}

QString HunspellSpellChecker::defaultPersonalListPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/dictionnaire-personnel.txt");
}

std::unique_ptr<SpellChecker> HunspellSpellChecker::open(const QStringList& folders,
                                                         const QString& personalListPath) {
    if (const auto dictionary = findFrench(folders)) {
        auto checker = std::make_unique<HunspellSpellChecker>(*dictionary, personalListPath);
        if (checker->available()) return checker;
    }
    return std::make_unique<NullSpellChecker>();
}

std::unique_ptr<SpellChecker> HunspellSpellChecker::openDefault() {
    return open(dictionaryFolders(), defaultPersonalListPath());
}

HunspellSpellChecker::HunspellSpellChecker(const Dictionary& dictionary,
                                           const QString& personalListPath)
    : m_personal(personalListPath) {
    if (!readable(dictionary.affix) || !readable(dictionary.words)) return;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(dictionary.affix).constData(),
                                            QFile::encodeName(dictionary.words).constData());
    m_encoding = QString::fromLatin1(qtEncodingName(
        QString::fromLatin1(QByteArray::fromStdString(m_hunspell->get_dict_encoding()))));
    // A dictionary in an encoding Qt cannot convert is of no use.
    m_usable = QStringEncoder(m_encoding.toLatin1().constData()).isValid();
    if (!m_usable) return;
    // Known to the dictionary too, so that they come up among its proposals.
    for (const QString& word : m_personal.words())
        if (const auto bytes = encoded(word)) m_hunspell->add(*bytes);
}

HunspellSpellChecker::~HunspellSpellChecker() = default;

std::optional<std::string> HunspellSpellChecker::encoded(const QString& word) const {
    QStringEncoder encoder(m_encoding.toLatin1().constData());
    const QByteArray bytes = encoder.encode(word);
    if (encoder.hasError()) return std::nullopt;
    return bytes.toStdString();
}

QString HunspellSpellChecker::decoded(const std::string& word) const {
    QStringDecoder decoder(m_encoding.toLatin1().constData());
    return decoder.decode(QByteArray::fromStdString(word));
}

bool HunspellSpellChecker::dictionaryKnows(const QString& word) const {
    if (word.size() > MaxWordLength) return false;
    // The dictionary knows compounds with the plain hyphen only.
    QString plain = word;
    plain.replace(QChar(0x2011), QLatin1Char('-'));
    const auto bytes = encoded(plain);
    return bytes && m_hunspell->spell(*bytes);
}

bool HunspellSpellChecker::isCorrect(const QString& word) const {
    if (!m_usable || word.isEmpty()) return true;
    if (const auto known = m_answers.constFind(word); known != m_answers.cend()) return *known;
    const auto known = [this](const QString& w) {
        return m_personal.contains(w) || dictionaryKnows(w);
    };
    bool correct = known(word);
    // A personal word after an elision ("d'Pelorama"), or in a compound ("Pelorama-Studio").
    const QString elided = FrenchWords::withoutElision(word).toString();
    if (!correct && elided != word) correct = isCorrect(elided);
    if (!correct && word.contains(QLatin1Char('-'))) {
        const QStringList parts = word.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        correct = !parts.isEmpty() && std::all_of(parts.begin(), parts.end(), known);
    }
    if (m_answers.size() >= MaxAnswers) m_answers.clear();
    m_answers.insert(word, correct);
    return correct;
}

QStringList HunspellSpellChecker::suggestions(const QString& word) const {
    if (!m_usable || word.size() > MaxWordLength || isCorrect(word)) return {};
    const auto bytes = encoded(word);
    if (!bytes) return {};
    QStringList proposals;
    for (const std::string& s : m_hunspell->suggest(*bytes)) {
        const QString proposal = withApostrophesOf(word, decoded(s));
        if (!proposal.isEmpty() && !proposals.contains(proposal)) proposals << proposal;
        if (proposals.size() == MaxSuggestions) break;
    }
    return proposals;
}

void HunspellSpellChecker::addToPersonal(const QString& word) {
    if (!m_usable || m_personal.add(word) == PersonalWordList::Added::Refused) return;
    if (const auto bytes = encoded(word.trimmed())) m_hunspell->add(*bytes);
    m_answers.clear();
    emit wordsChanged();
}
