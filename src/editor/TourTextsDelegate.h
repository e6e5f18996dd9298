#pragma once

#include <QStyledItemDelegate>

// Draws an entry of the "Textes" list on two lines: its caption ("Vue 3 — bulle") in
// small grey letters, then the first line of its text, cut to the width, with a red
// wavy line under each word the spell checker does not know. Texts not on their slide
// (a hidden balloon or note) are drawn greyed.
class TourTextsDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The line the list shows of a text: its first line that is not blank.
    static QString firstLine(const QString& text);
};
