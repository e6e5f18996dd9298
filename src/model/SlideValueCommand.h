#pragma once

#include <functional>
#include <optional>

#include "model/Slides.h"
#include "model/Tour.h"
#include "model/TourCommand.h"

// Sets one value of a slide (its mask, a balloon's place, a note's text...): `get` reads
// it, `set` writes it. Successive commands of one gesture (a drag, a run of typing) on
// the same value of the same slide fold into one: give them the same merge id and the
// same non-zero gesture number.
template <typename T>
class SlideValueCommand final : public TourCommand {
  public:
    using Getter = std::function<T(const Slide&)>;
    using Setter = std::function<void(Slide&, const T&)>;

    SlideValueCommand(Tour& tour, const QString& text, const QString& slideKey, Getter get,
                      Setter set, T value, int mergeId = -1, quint64 gesture = 0,
                      const QString& focusKey = QString())
        : TourCommand(tour, text),
          m_key(slideKey),
          m_focus(focusKey.isEmpty() ? slideKey : focusKey),
          m_get(std::move(get)),
          m_set(std::move(set)),
          m_new(std::move(value)),
          m_mergeId(mergeId),
          m_gesture(gesture) {}

    int id() const override { return m_mergeId; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = dynamic_cast<const SlideValueCommand<T>*>(other);
        if (!next || m_gesture == 0 || next->m_gesture != m_gesture || next->m_key != m_key)
            return false;
        m_new = next->m_new;
        return true;
    }

  protected:
    QString apply() override {
        Slide& s = *tour().slides()->Item(m_key);
        if (!m_old) m_old = m_get(s);
        m_set(s, m_new);
        return m_focus;
    }

    QString revert() override {
        m_set(*tour().slides()->Item(m_key), *m_old);
        return m_focus;
    }

  private:
    QString m_key;
    QString m_focus;
    Getter m_get;
    Setter m_set;
    T m_new;
    std::optional<T> m_old;
    int m_mergeId;
    quint64 m_gesture;
};
