#include "editor/TourTextsDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "editor/TourTextsModel.h"
#include "richtext/SpellCheck.h"

namespace {

constexpr int Margin = 4;

QFont captionFont(const QFont& base) {
    QFont font = base;
    font.setPointSizeF(std::max(base.pointSizeF() * 0.85, 6.0));
    return font;
}

// A red wave from x1 to x2 just under the base line.
void drawWave(QPainter& painter, qreal x1, qreal x2, qreal y) {
    QPainterPath wave;
    constexpr qreal step = 2.0;
    wave.moveTo(x1, y);
    bool up = true;
    for (qreal x = x1 + step; x <= x2; x += step, up = !up) wave.lineTo(x, up ? y - step : y);
    painter.save();
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wave);
    painter.restore();
}

}  // namespace

QString TourTextsDelegate::firstLine(const QString& text) {
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) return line.trimmed();
    return {};
}

QSize TourTextsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const int height = QFontMetrics(captionFont(option.font)).height() +
                       QFontMetrics(option.font).height() + 3 * Margin;
    return {option.rect.width() > 0 ? option.rect.width() : 200, height};
}

void TourTextsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    const bool onSlide = index.data(TourTextsModel::VisibleRole).toBool();
    QColor textColor =
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    if (!onSlide && !selected) textColor = option.palette.color(QPalette::Disabled, QPalette::Text);

    painter->save();
    const QRect area = option.rect.adjusted(Margin, Margin, -Margin, -Margin);
    const QFont small = captionFont(option.font);
    const QFontMetrics smallMetrics(small);
    painter->setFont(small);
    painter->setPen(selected ? textColor
                             : option.palette.color(QPalette::Disabled, QPalette::Text));
    painter->drawText(QRect(area.left(), area.top(), area.width(), smallMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      smallMetrics.elidedText(index.data(TourTextsModel::CaptionRole).toString(),
                                              Qt::ElideRight, area.width()));

    const QFontMetrics metrics(option.font);
    const QString line = firstLine(index.data(Qt::DisplayRole).toString());
    const QString shown = metrics.elidedText(line, Qt::ElideRight, area.width());
    const int top = area.top() + smallMetrics.height() + Margin;
    painter->setFont(option.font);
    painter->setPen(textColor);
    painter->drawText(QRect(area.left(), top, area.width(), metrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, shown);

    // The words cut off by the ellipsis are not marked: only what is drawn.
    const SpellChecker& checker = SpellCheck::checker();
    const qsizetype visible =
        shown == line ? line.size() : std::max<qsizetype>(shown.size() - 1, 0);
    const qreal baseline = top + metrics.ascent() + 2;
    for (const FrenchWords::Span& word : checker.unknownWords(QStringView(line).left(visible))) {
        if (visible < line.size() && word.start + word.length >= visible) continue;  // cut
        const qreal x1 = area.left() + metrics.horizontalAdvance(line.left(word.start));
        const qreal x2 =
            area.left() + metrics.horizontalAdvance(line.left(word.start + word.length));
        drawWave(*painter, x1, x2, baseline);
    }
    painter->restore();
}
