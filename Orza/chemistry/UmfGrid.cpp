/*
 * Builds every cell of the unity formula table once in the constructor, and afterwards only
 * rewrites texts and shows or hides cells. Grid row 0 holds the column titles. Each group then
 * gets a heading, the flux group also a divider, and then one row per oxide. setContent decides
 * which rows and arrows show and calls updateRow for each shown row. applyVisibility then fits the
 * cells to the current variant, and placeOverlays lays the headings and divider over the empty
 * slot rows reserved for them. naturalWidth, naturalHeight, showVariant and arrange are the
 * FirstFitView overrides that measure each variant and apply the one chosen.
 */
#include "Orza/chemistry/UmfGrid.h"

#include "GlazeCore/reformulate/OxideNudge.h"
#include "Orza/chemistry/ChemistryTexts.h"
#include "Orza/chemistry/RangeStatusCell.h"
#include "Orza/display/NumberDisplay.h"
#include "Orza/platform/AccessibleHeading.h"
#include "Orza/widgets/AccessibleHidden.h"
#include "Orza/widgets/ArrowStepper.h"
#include "Orza/widgets/TextStyle.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace Orza {

namespace {

using GlazeCore::Oxide;
using Style = TextStyle::Style;

// Numeric columns are right-aligned so that their digits, monospaced by numberLabel, line up under
// one another.
constexpr Qt::Alignment trailing = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment leading = Qt::AlignLeft | Qt::AlignVCenter;

// Only the oxide names and the status cells read from the left; every other column is a number or
// range aligned to the right.
Qt::Alignment alignmentOf(UmfGrid::Column column) {
    return column == UmfGrid::oxideColumn || column == UmfGrid::statusColumn ? leading : trailing;
}

// isHidden() equal to `shown` means the widget is in the wrong state, so setHidden is only called
// when something actually changes.
void setShown(QWidget* widget, bool shown) {
    if (widget->isHidden() == shown) widget->setHidden(!shown);
}

// setContent runs on every update for all shown rows, so texts and tooltips are only set when they
// differ from what the widget already holds.
void setTextIfNew(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}

void setToolTipIfNew(QWidget* widget, const QString& tip) {
    if (widget->toolTip() != tip) widget->setToolTip(tip);
}

// Monospaced digits keep a column's width steady as values change, and plain text keeps a value
// from ever being read as markup.
QLabel* numberLabel() {
    auto* label = new QLabel;
    label->setFont(TextStyle::monospacedDigits(label->font()));
    label->setTextFormat(Qt::PlainText);
    return label;
}

/// Below this a row stands 3 points from the next.
constexpr int rowSpacing = 3;
/// A group heading stands this far below the row above it.
constexpr int headingSpaceAbove = 6;

} // namespace

// Row numbering starts at 1 below the header. For each group, the heading slot takes the next row,
// then the flux divider slot if this is the flux group, then that group's oxides in oxide order.
// Every row widget starts hidden, so applyVisibility must run before refit measures anything.
UmfGrid::UmfGrid(QWidget* parent)
    : FirstFitView(parent), m_content(new QWidget(this)), m_grid(new QGridLayout(m_content)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setVerticalSpacing(rowSpacing);
    // This is only a starting value; applyVisibility resets the spacing to suit whichever variant
    // is current.
    m_grid->setHorizontalSpacing(columnSpacing(Variant::full));
    buildHeader();
    int gridRow = 1;
    for (const OxideGroup group : OxideGroups::allCases()) {
        auto* heading = new QLabel(OxideGroups::heading(group));
        TextStyle::apply(heading, Style::subheadline, QFont::DemiBold);
        heading->setContentsMargins(0, headingSpaceAbove, 0, 0);
        markAsHeading(heading);
        m_headings[std::size_t(group)] = heading;
        // The heading is not a layout item. makeSlot re-parents it to the content widget and
        // reserves an empty row that it will cover.
        m_headingSlots[std::size_t(group)] = makeSlot(heading, gridRow++);
        if (group == OxideGroup::flux) {
            m_divider = new QFrame;
            m_divider->setFrameShape(QFrame::HLine);
            m_divider->setFrameShadow(QFrame::Plain);
            m_divider->setForegroundRole(QPalette::Mid);
            // The divider's slot row comes directly under the flux heading, before the flux
            // oxides' rows.
            m_dividerSlot = makeSlot(m_divider, gridRow++);
        }
        // Each oxide's place is fixed: under its group, in oxide order.
        for (const Oxide oxide : GlazeCore::OxideNames::allCases())
            if (OxideGroups::of(oxide) == group) buildRow(oxide, gridRow++);
    }
    // The spare width goes to an empty column after the last, so the others keep their natural widths.
    m_grid->setColumnStretch(columnCount, 1);
    setAccessibleName(tr("Unity molecular formula"));
    applyVisibility();
    refit();
}

// The slot is zero pixels wide, so it adds nothing to column 0's width, but its fixed height makes
// the layout keep a row the overlay can cover. The event filter on the slot re-places the overlays
// whenever the layout moves or resizes it.
QWidget* UmfGrid::makeSlot(QWidget* overlay, int gridRow) {
    overlay->setParent(m_content);
    auto* slot = new QWidget;
    slot->setFixedSize(0, overlay->sizeHint().height());
    slot->installEventFilter(this);
    m_grid->addWidget(slot, gridRow, 0);
    return slot;
}

// Each overlay starts at x 0, at its slot's y and with its slot's height. Its width is the current
// variant's natural width, unless its own size hint is wider. Example: natural width 400 and a
// heading hint of 120 give a heading 400 wide.
void UmfGrid::placeOverlays() {
    const int width = naturalWidth(int(m_variant));
    const auto place = [width](QWidget* overlay, const QWidget* slot) {
        overlay->setGeometry(0, slot->y(), std::max(width, overlay->sizeHint().width()), slot->height());
    };
    for (std::size_t group = 0; group < m_headings.size(); ++group)
        place(m_headings[group], m_headingSlots[group]);
    place(m_divider, m_dividerSlot);
}

// The filter is installed only on the slots. Any move or resize of one re-places all of the
// overlays, and the event is still passed on.
bool UmfGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) placeOverlays();
    return FirstFitView::eventFilter(watched, event);
}

// All seven column titles are built here, with an empty title above the arrows. applyVisibility
// later hides the arrows and Mol % titles when their columns are not shown.
void UmfGrid::buildHeader() {
    const std::array<QString, columnCount> titles{tr("Oxide"), tr("UMF"),        QString(),   tr("Mol %"),
                                                  tr("Wt %"),  tr("Ref. range"), tr("Status")};
    for (int column = 0; column < columnCount; ++column) {
        auto* cell = new QLabel(titles[std::size_t(column)]);
        TextStyle::apply(cell, Style::caption, QFont::DemiBold);
        TextStyle::makeSecondary(cell);
        hideFromAccessibility(cell);
        m_header[std::size_t(column)] = cell;
        m_grid->addWidget(cell, 0, column, alignmentOf(Column(column)));
    }
}

// The cells go into a slot in m_rows, indexed by oxide. All seven start hidden until setContent
// lists the oxide.
void UmfGrid::buildRow(Oxide oxide, int gridRow) {
    Row& cells = row(oxide);
    cells.oxide = new QLabel(ChemistryTexts::formula(oxide));
    cells.umf = numberLabel();
    cells.stepper = new ArrowStepper;
    cells.mole = numberLabel();
    cells.weight = numberLabel();
    cells.range = numberLabel();
    TextStyle::makeSecondary(cells.range);
    cells.status = new RangeStatusCell;
    // The oxide cell speaks for the row; the stepper has its own label.
    for (QWidget* quiet :
         std::initializer_list<QWidget*>{cells.umf, cells.mole, cells.weight, cells.range, cells.status})
        hideFromAccessibility(quiet);

    cells.stepper->setToolTip(ChemistryTexts::nudgeHelp(oxide));
    cells.stepper->setAccessibleName(ChemistryTexts::nudgeAccessibleName(oxide));
    cells.stepper->setAccessibleDescription(ChemistryTexts::nudgeAccessibleHint());
    // The stepper only shows the UMF text (see updateRow), and its presses only emit a direction.
    // The range and step tell it how far a value may go.
    cells.stepper->setSteppedRange(0, nudgeMaximum, nudgeStep);
    // The oxide is captured by value, so each row's stepper always reports its own oxide, with +1
    // for up and -1 for down.
    connect(cells.stepper, &ArrowStepper::incremented, this, [this, oxide] { emit nudgeRequested(oxide, 1); });
    connect(cells.stepper, &ArrowStepper::decremented, this, [this, oxide] { emit nudgeRequested(oxide, -1); });

    const std::array<std::pair<QWidget*, Column>, columnCount> placed{{{cells.oxide, oxideColumn},
                                                                       {cells.umf, umfColumn},
                                                                       {cells.stepper, arrowsColumn},
                                                                       {cells.mole, moleColumn},
                                                                       {cells.weight, weightColumn},
                                                                       {cells.range, rangeColumn},
                                                                       {cells.status, statusColumn}}};
    for (const auto& [widget, column] : placed) {
        m_grid->addWidget(widget, gridRow, column, alignmentOf(column));
        widget->setHidden(true);
    }
}

// Arrows need three things: the owner offers nudging, there is a UMF, and additions are not
// counted. Rows that are no longer listed keep their old texts but are hidden. A group heading
// shows only when the comparison lists at least one row for that group.
void UmfGrid::setContent(const GlazeCore::Chemistry& chemistry, const LimitComparison& comparison, bool offersNudge,
                         bool includeAdditions) {
    m_arrowsShown = offersNudge && !chemistry.umf.empty() && !includeAdditions;
    for (const Oxide oxide : GlazeCore::OxideNames::allCases()) {
        Row& cells = row(oxide);
        cells.shown = comparison.isListed(oxide);
        // canNudge is false for every row when the arrows column is off, so columnWidth and
        // applyVisibility can test canNudge alone.
        cells.canNudge = m_arrowsShown && GlazeCore::Reformulate::canNudge(oxide, chemistry, includeAdditions);
        if (cells.shown) updateRow(oxide, chemistry, comparison);
    }
    for (const OxideGroup group : OxideGroups::allCases())
        m_headingShown[std::size_t(group)] = !comparison.groupRows(group).empty();
    applyVisibility();
    refit();
}

// A value below or above its range turns the UMF text bold. The stepper's text is copied from the
// UMF cell after that cell is set, so the two always read the same.
void UmfGrid::updateRow(Oxide oxide, const GlazeCore::Chemistry& chemistry, const LimitComparison& comparison) {
    Row& cells = row(oxide);
    const RangeStatus status = comparison.rangeStatus(oxide);
    const GlazeCore::LimitRange* range = comparison.rangeForOxide(oxide);
    const bool outside = status == RangeStatus::below || status == RangeStatus::above;

    const QString rowLabel = ChemistryTexts::oxideRowLabel(oxide, chemistry, status, range);
    if (cells.oxide->accessibleName() != rowLabel) cells.oxide->setAccessibleName(rowLabel);

    setTextIfNew(cells.umf, ChemistryTexts::umfCell(chemistry, oxide));
    cells.stepper->setSteppedText(cells.umf->text());
    // The font is only replaced when its boldness must change, which avoids needless re-layout on
    // each update.
    if (cells.umf->font().bold() != outside) {
        QFont font = cells.umf->font();
        font.setBold(outside);
        cells.umf->setFont(font);
    }
    setToolTipIfNew(cells.umf,
                    chemistry.umf.empty() ? tr("UMF not available. The recipe has no flux oxides.") : QString());

    setTextIfNew(cells.mole, formatDoublePlaces(1, GlazeCore::oxideValue(chemistry.molePercent, oxide)));
    setTextIfNew(cells.weight, formatDoublePlaces(1, GlazeCore::oxideValue(chemistry.weightPercent, oxide)));

    // A row that shares a range shows an arrow pointing up and explains the shared range in its
    // tooltip. Otherwise the row shows its own range, or "–" when it has none, and its tooltip is
    // cleared.
    const bool shared = comparison.isSharedRangeRow(oxide, range);
    if (shared) {
        setTextIfNew(cells.range, tr("↑ shared"));
        setToolTipIfNew(cells.range, ChemistryTexts::sharedRangeHelp(*range));
    } else {
        setTextIfNew(cells.range, range ? ChemistryTexts::rangeText(*range) : QStringLiteral("–"));
        setToolTipIfNew(cells.range, QString());
    }
    cells.status->setStatus(status);
}

// A heading and its slot are hidden together. A hidden slot takes no room in the grid, so a hidden
// group leaves no blank row, and the divider follows the flux heading the same way. After the
// column spacing changes, the overlays are re-placed for the new width.
void UmfGrid::applyVisibility() {
    setShown(m_header[arrowsColumn], m_arrowsShown);
    setShown(m_header[moleColumn], m_variant == Variant::full);
    for (const OxideGroup group : OxideGroups::allCases()) {
        setShown(m_headings[std::size_t(group)], m_headingShown[std::size_t(group)]);
        setShown(m_headingSlots[std::size_t(group)], m_headingShown[std::size_t(group)]);
    }
    setShown(m_divider, m_headingShown[std::size_t(OxideGroup::flux)]);
    setShown(m_dividerSlot, m_headingShown[std::size_t(OxideGroup::flux)]);
    for (Row& cells : m_rows) {
        for (QWidget* cell :
             std::initializer_list<QWidget*>{cells.oxide, cells.umf, cells.weight, cells.range, cells.status})
            setShown(cell, cells.shown);
        // The Mol % cells show only in the full variant, and the status cells show their words in
        // every variant except compact.
        setShown(cells.stepper, cells.shown && cells.canNudge);
        setShown(cells.mole, cells.shown && m_variant == Variant::full);
        cells.status->setShowsWords(m_variant != Variant::compact);
    }
    m_grid->setHorizontalSpacing(columnSpacing(m_variant));
    placeOverlays();
}

// Five columns always show: oxide, UMF, Wt %, range and status. Arrows and Mol % are added when
// shown. Example: medium with arrows gives 5 + 1 + 0 = 6.
int UmfGrid::gridColumnCount(Variant variant) const {
    return 5 + (m_arrowsShown ? 1 : 0) + (variant == Variant::full ? 1 : 0);
}

bool UmfGrid::columnVisible(Column column, Variant variant) const {
    if (column == arrowsColumn) return m_arrowsShown;
    if (column == moleColumn) return variant == Variant::full;
    return true;
}

// A column is as wide as its title or the widest cell among the shown rows. The arrows column
// counts only rows that can nudge. The status column asks for its width with or without words.
int UmfGrid::columnWidth(Column column, Variant variant) const {
    int width = m_header[column]->sizeHint().width();
    for (const Row& cells : m_rows) {
        if (!cells.shown) continue;
        switch (column) {
        case oxideColumn:
            width = std::max(width, cells.oxide->sizeHint().width());
            break;
        case umfColumn:
            width = std::max(width, cells.umf->sizeHint().width());
            break;
        case arrowsColumn:
            if (cells.canNudge) width = std::max(width, cells.stepper->sizeHint().width());
            break;
        case moleColumn:
            width = std::max(width, cells.mole->sizeHint().width());
            break;
        case weightColumn:
            width = std::max(width, cells.weight->sizeHint().width());
            break;
        case rangeColumn:
            width = std::max(width, cells.range->sizeHint().width());
            break;
        case statusColumn:
            width = std::max(width, cells.status->widthFor(variant != Variant::compact));
            break;
        // This case is listed only so that the switch covers every enumerator.
        case columnCount:
            break;
        }
    }
    return width;
}

// The visible columns' widths are added up, plus one spacing between each pair. Example: five
// columns summing to 300 in compact (spacing 10) give 300 + 4 × 10 = 340.
int UmfGrid::naturalWidth(int variantIndex) const {
    const auto variant = Variant(variantIndex);
    int width = 0;
    int columns = 0;
    for (int column = 0; column < columnCount; ++column) {
        if (!columnVisible(Column(column), variant)) continue;
        width += columnWidth(Column(column), variant);
        ++columns;
    }
    return width + columnSpacing(variant) * std::max(0, columns - 1);
}

// The height does not depend on the variant or the width, since every variant has the same rows.
int UmfGrid::naturalHeight(int, int) const {
    // Every layout has the same rows, one line each.
    return m_grid->sizeHint().height();
}

void UmfGrid::showVariant(int variant) {
    m_variant = Variant(variant);
    applyVisibility();
}

// Where the view is narrower than the natural width, the content widget keeps its natural width
// and is cut at the view's edge.
void UmfGrid::arrange() {
    // Never squeezed below the layout's natural width; what does not fit is cut at the edge.
    m_content->setGeometry(0, 0, std::max(width(), naturalWidth(int(m_variant))), height());
}

// Each heading slot's height was fixed from its heading's size hint, so a font or style change
// must refresh those heights before refit measures again.
void UmfGrid::changeEvent(QEvent* event) {
    FirstFitView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        for (std::size_t group = 0; group < m_headings.size(); ++group)
            m_headingSlots[group]->setFixedHeight(m_headings[group]->sizeHint().height());
        refit();
    }
}

bool UmfGrid::isRowShown(Oxide oxide) const {
    return row(oxide).shown;
}

} // namespace Orza
