/*
 * Wraps the present style in a proxy that redraws a few of Fusion's elements. Frames of fields,
 * command buttons, check boxes, radio buttons, spin boxes and combo boxes are drawn with a palette
 * whose Window colour is lightened, so that the base style's darkened frame lands near
 * ReadablePalette::frameColour. A checked button that is not raised or pressed gets a rounded fill
 * mixed from Button and Highlight. A focused push button and a focused view item each get an extra
 * outline. Every repair depends on repairsBase, which is true only over Fusion and is worked out
 * once; repaired palettes are cached by the source palette's cache key.
 */
#include "Orza/app/ReadableStyle.h"

#include "Orza/app/ReadablePalette.h"
#include "Orza/widgets/ColorMix.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>

#include <array>
#include <functional>

namespace Orza {

namespace {

/// Fusion draws its frames in the window colour darkened by this factor; a window this much lighter than
/// the frame wanted gives that frame.
constexpr int styleFrameFactor = 140;
// The share of the way from the Button colour towards Highlight taken by a chosen segment's fill:
// at 0.45 the fill stands a little nearer the button colour than the selection colour.
constexpr float chosenShare = 0.45f;
// The most repaired palettes kept at once; a changed palette brings a new cache key, so without a
// bound the hash would keep growing.
constexpr int cacheLimit = 64;

using Draw = std::function<void(const QStyleOption*)>;

/// Draws a copy of `option`, of its own type, with `palette`; false when the option is not an `Option`.
template <class Option> bool drawWith(const QStyleOption* option, const QPalette& palette, const Draw& draw) {
    // qstyleoption_cast checks the option's type and version, so a plain QStyleOption or another
    // subclass gives null and the caller tries the next type.
    const auto* typed = qstyleoption_cast<const Option*>(option);
    if (!typed) return false;
    // The copy is made as Option, not as QStyleOption, so every field of the subclass reaches the
    // base style along with the new palette, and the caller's option is left unchanged.
    Option copy(*typed);
    copy.palette = palette;
    draw(&copy);
    return true;
}

void drawWithPalette(const QStyleOption* option, const QPalette& palette, const Draw& draw) {
    // Each option type the repaired elements are drawn with is tried in turn; the first that
    // matches draws and ends the call.
    if (drawWith<QStyleOptionButton>(option, palette, draw) ||
        drawWith<QStyleOptionToolButton>(option, palette, draw) || drawWith<QStyleOptionFrame>(option, palette, draw) ||
        drawWith<QStyleOptionViewItem>(option, palette, draw) || drawWith<QStyleOptionSpinBox>(option, palette, draw) ||
        drawWith<QStyleOptionComboBox>(option, palette, draw))
        return;
    // An option of none of these types is drawn as it is, with its own palette, rather than as a
    // sliced copy that would lose its subclass fields.
    draw(option);
}

} // namespace

ReadableStyle::ReadableStyle(QStyle* base) : QProxyStyle(base) {}

void ReadableStyle::install() {
    // A fresh instance of the present style, created by name, becomes the base, because
    // QProxyStyle owns its base and setStyle deletes the application's old style. When the factory
    // knows no such name it returns null, and the proxy falls back to the default style.
    QApplication::setStyle(new ReadableStyle(QStyleFactory::create(QApplication::style()->name())));
}

QColor ReadableStyle::chosenSegmentFill(const QPalette& palette) {
    return towards(palette.color(QPalette::Button), palette.color(QPalette::Highlight), chosenShare);
}

// The name is compared only on the first call, and the answer is kept in m_repairsBase, so each
// later paint costs just a check of the optional.
bool ReadableStyle::repairsBase() const {
    // Fusion derives its frames from the window colour and marks a checked button only by a shade; other
    // styles draw both their own way, and are left to it.
    if (!m_repairsBase) m_repairsBase = baseStyle()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0;
    return *m_repairsBase;
}

// Over Fusion, each colour group whose frames would fade gets Window set to the wanted frame
// colour lightened by the same factor Fusion darkens by, so Fusion's darker(140) comes back near
// that frame colour. Only Window changes, and groups whose frames already read keep theirs.
QPalette ReadableStyle::withReadableFrames(const QPalette& palette) const {
    if (!repairsBase()) return palette;
    QPalette framed;
    // A hit on the source palette's cache key skips the framesFade checks for all three groups.
    if (const auto found = m_framed.constFind(palette.cacheKey()); found != m_framed.cend()) {
        framed = *found;
    } else {
        framed = palette;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            if (ReadablePalette::framesFade(palette, group))
                framed.setColor(group, QPalette::Window,
                                ReadablePalette::frameColour(palette, group).lighter(styleFrameFactor));
        // When the cache is full it is emptied whole rather than losing one entry; the next
        // palettes drawn fill it again.
        if (m_framed.size() >= cacheLimit) m_framed.clear();
        m_framed.insert(palette.cacheKey(), framed);
    }
    // The current colour group is not part of the cache key, so it is copied from the palette
    // asked about on every call, hit or miss.
    framed.setCurrentColorGroup(palette.currentColorGroup());
    return framed;
}

bool ReadableStyle::isChosenSegment(const QStyleOption* option, const QWidget* widget) const {
    // A raised tool button or a pressed button keeps the base drawing. The widget must be a
    // checkable, checked QAbstractButton, and a null widget never is.
    if (!repairsBase() || option->state & (State_AutoRaise | State_Sunken)) return false;
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && button->isCheckable() && button->isChecked();
}

void ReadableStyle::drawChosenSegment(const QStyleOption* option, QPainter* painter) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The edge is the selection colour a shade darker, so it still shows against a fill that is
    // already part Highlight.
    painter->setPen(QPen(option->palette.color(QPalette::Highlight).darker(115), 1));
    painter->setBrush(chosenSegmentFill(option->palette));
    // The rect is pulled in half a pixel on each side, which puts the one-pixel pen on pixel
    // centres and keeps its antialiased line inside the rect.
    painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter->restore();
}

bool ReadableStyle::marksFocus(const QStyleOption* option, const QWidget* widget) const {
    // Only a QPushButton qualifies: tool buttons and other buttons keep the base style's own focus
    // drawing.
    return repairsBase() && (option->state & State_HasFocus) && qobject_cast<const QPushButton*>(widget);
}

void ReadableStyle::drawFocusWithin(const QStyleOption* option, QPainter* painter) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 1.5));
    painter->setBrush(Qt::NoBrush);
    // Inset by 1.75 so the 1.5-wide ring sits inside the outline the base style has just drawn.
    painter->drawRoundedRect(QRectF(option->rect).adjusted(1.75, 1.75, -1.75, -1.75), 1.5, 1.5);
    painter->restore();
}

bool ReadableStyle::marksItemFocus(const QStyleOption* option) const {
    // True only for a focused view item, and drawControl relies on this cast having succeeded.
    return repairsBase() && (option->state & State_HasFocus) && qstyleoption_cast<const QStyleOptionViewItem*>(option);
}

void ReadableStyle::drawItemFocus(const QStyleOption* option, QPainter* painter) const {
    // Fusion outlines the current item in a shade of the selection colour, which all but vanishes on a chosen row.
    const QPalette::ColorRole role = option->state & State_Selected ? QPalette::HighlightedText : QPalette::Highlight;
    painter->save();
    painter->setPen(QPen(option->palette.color(role), 2));
    painter->setBrush(Qt::NoBrush);
    // Inset by one pixel so the two-pixel pen lies wholly on the item's own area.
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

void ReadableStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    switch (element) {
    // A chosen segment is drawn here in full and the base panel is skipped. Any other command
    // panel is drawn with repaired frames and then, if it is a focused push button, gets the inner
    // ring.
    case PE_PanelButtonCommand:
        if (isChosenSegment(option, widget)) {
            drawChosenSegment(option, painter);
            return;
        }
        drawWithPalette(option, withReadableFrames(option->palette), [&](const QStyleOption* readable) {
            QProxyStyle::drawPrimitive(element, readable, painter, widget);
        });
        // Drawn after the base panel so the ring is painted on top of it.
        if (marksFocus(option, widget)) drawFocusWithin(option, painter);
        return;
    case PE_Frame:
        // Notes are fields as much as a line is: framed the same, the focus shown on the frame.
        if (repairsBase() && (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)))
            element = PE_FrameLineEdit;
        [[fallthrough]];
    case PE_FrameLineEdit:
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
        drawWithPalette(option, withReadableFrames(option->palette), [&](const QStyleOption* readable) {
            QProxyStyle::drawPrimitive(element, readable, painter, widget);
        });
        return;
    // Every other primitive goes to the base style untouched.
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ReadableStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    // Any element other than a focused view item goes straight to the base style, and
    // marksItemFocus also ensures the cast below is not null.
    if (element != CE_ItemViewItem || !marksItemFocus(option)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The item drawn without Fusion's faint focus outline, then outlined on the whole of its fill.
    QStyleOptionViewItem item(*qstyleoption_cast<const QStyleOptionViewItem*>(option));
    // Focus is cleared on the copy so Fusion draws no faint outline of its own under the new one.
    item.state &= ~State_HasFocus;
    QProxyStyle::drawControl(element, &item, painter, widget);
    // Drawn with the original option, whose rect and selected state decide where the outline goes
    // and in which colour.
    drawItemFocus(option, painter);
}

void ReadableStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const {
    switch (control) {
    // Spin boxes and combo boxes draw their frames from the palette too, so they get the same
    // repaired Window colour. The cast back to QStyleOptionComplex holds because drawWithPalette
    // passes a spin box or combo box copy, or else the original option.
    case CC_SpinBox:
    case CC_ComboBox:
        drawWithPalette(option, withReadableFrames(option->palette), [&](const QStyleOption* readable) {
            QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(readable), painter,
                                            widget);
        });
        return;
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

} // namespace Orza
