#include "editor/TourTextsModel.h"

#include <QHash>

#include "model/Tour.h"
#include "richtext/RtfReader.h"

TourTextsModel::TourTextsModel(QObject* parent) : QAbstractListModel(parent) {}

void TourTextsModel::setTour(Tour* tour) {
    beginResetModel();
    if (m_tour) disconnect(m_tour->slides(), nullptr, this, nullptr);
    for (const Entry& e : m_entries)
        if (e.slide) disconnect(e.slide, nullptr, this, nullptr);
    m_entries.clear();
    m_tour = tour;
    if (tour) {
        for (const auto& item : *tour->slides()) {
            m_entries.push_back({item.value.get(), {}, {}});
            follow(item.value.get());
        }
        const Slides* slides = tour->slides();
        connect(slides, &Slides::SlideAdded, this, &TourTextsModel::sync);
        connect(slides, &Slides::SlideRemoved, this, &TourTextsModel::sync);
        connect(slides, &Slides::SlideMoved, this, &TourTextsModel::sync);
    }
    endResetModel();
}

void TourTextsModel::follow(Slide* s) {
    connect(s, &Slide::SlideChanged, this, [this, s] {
        const int i = indexOfSlide(s);
        if (i < 0) return;
        emit dataChanged(index(rowOf(i, Kind::Balloon)), index(rowOf(i, Kind::Note)));
    });
}

int TourTextsModel::indexOfSlide(const Slide* s) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].slide == s) return int(i);
    return -1;
}

void TourTextsModel::sync() {
    if (!m_tour) return;
    std::vector<Slide*> now;
    now.reserve(size_t(m_tour->slides()->Count()));
    for (const auto& item : *m_tour->slides()) now.push_back(item.value.get());
    QHash<const Slide*, int> inTour;
    for (size_t i = 0; i < now.size(); ++i) inTour.insert(now[i], int(i));

    // Rows of slides gone, from the end so that the indexes before stay right.
    for (int i = int(m_entries.size()) - 1; i >= 0; --i) {
        Slide* s = m_entries[size_t(i)].slide;
        if (s && inTour.contains(s)) continue;
        beginRemoveRows({}, rowOf(i, Kind::Balloon), rowOf(i, Kind::Note));
        if (s) disconnect(s, nullptr, this, nullptr);
        m_entries.erase(m_entries.begin() + i);
        endRemoveRows();
    }
    // Then each place in turn gets its slide, moved there or new.
    for (size_t i = 0; i < now.size(); ++i) {
        if (i < m_entries.size() && m_entries[i].slide == now[i]) continue;
        int from = -1;
        for (size_t j = i + 1; j < m_entries.size(); ++j)
            if (m_entries[j].slide == now[i]) from = int(j);
        const int to = int(i);
        if (from >= 0) {
            beginMoveRows({}, rowOf(from, Kind::Balloon), rowOf(from, Kind::Note), {},
                          rowOf(to, Kind::Balloon));
            Entry moved = std::move(m_entries[size_t(from)]);
            m_entries.erase(m_entries.begin() + from);
            m_entries.insert(m_entries.begin() + to, std::move(moved));
            endMoveRows();
        } else {
            beginInsertRows({}, rowOf(to, Kind::Balloon), rowOf(to, Kind::Note));
            m_entries.insert(m_entries.begin() + to, Entry{now[i], {}, {}});
            follow(now[i]);
            endInsertRows();
        }
    }
    // Numbers after the first change of place are all new.
    if (!m_entries.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {CaptionRole, PositionRole});
}

int TourTextsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size()) * 2;
}

QString TourTextsModel::kindName(Kind kind) {
    return kind == Kind::Balloon ? QStringLiteral("bulle") : QStringLiteral("note");
}

Slide* TourTextsModel::slideAt(int row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    return m_entries[size_t(row / 2)].slide;
}

const TextAnnotation* TourTextsModel::textAt(int row) const {
    const Slide* s = slideAt(row);
    if (!s) return nullptr;
    if (kindOf(row) == Kind::Balloon) return s->myBalloon();
    return s->myNote();
}

QModelIndex TourTextsModel::indexOf(const Slide* s, Kind kind) const {
    const int i = indexOfSlide(s);
    return i < 0 ? QModelIndex() : index(rowOf(i, kind));
}

QString TourTextsModel::plainText(const Entry& entry, Kind kind) const {
    const TextAnnotation* text = kind == Kind::Balloon
                                     ? static_cast<const TextAnnotation*>(entry.slide->myBalloon())
                                     : entry.slide->myNote();
    if (!text) return {};
    const int k = int(kind);
    if (entry.plain[k].isNull() || entry.rtf[k] != text->rtfText()) {
        entry.rtf[k] = text->rtfText();
        entry.plain[k] = RtfReader::plainText(entry.rtf[k]);
    }
    return entry.plain[k];
}

QVariant TourTextsModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!index.isValid() || row >= rowCount()) return {};
    const Entry& entry = m_entries[size_t(row / 2)];
    const Slide* s = entry.slide;
    const TextAnnotation* text = textAt(row);
    if (!s || !text) return {};
    const Kind kind = kindOf(row);
    switch (role) {
        case Qt::DisplayRole:
            return plainText(entry, kind);
        case CaptionRole: {
            const QString number = QStringLiteral("Vue %1").arg(row / 2 + 1);
            return (s->Masked() ? number + QStringLiteral(" (masquée)") : number) +
                   QStringLiteral(" — ") + kindName(kind);
        }
        case RtfRole:
            return text->rtfText();
        case SlideKeyRole:
            return s->key();
        case PositionRole:
            return row / 2 + 1;
        case VisibleRole:
            return text->visible();
        default:
            return {};
    }
}
