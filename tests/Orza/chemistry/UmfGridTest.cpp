/*
 * Checks the UMF table widget against a sample cone 6 chemistry and the first reference limit set.
 * The tests cover which layout variant each width picks, whether the drawn columns end at the
 * measured natural width, and when the nudge arrows appear. They also cover how each arrow pair
 * reads to assistive technology and emits nudgeRequested, how range texts, status words and bold
 * values follow the comparison, and how numbers follow the locale. Each test builds a Chemistry,
 * wraps it in a LimitComparison, hands both to setContent with two flags, and reads the cells back
 * through the grid's accessors. Calling setContent again on the same grid replaces rows, headings
 * and stepper values.
 */
#include "Orza/chemistry/UmfGrid.h"
#include "GlazeCore/chemistry/Limits.h"
#include "Orza/chemistry/ChemistryTexts.h"
#include "Orza/chemistry/RangeStatusCell.h"
#include "Orza/platform/FocusRing.h"
#include "Orza/widgets/ArrowStepper.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Orza;
using GlazeCore::Chemistry;
using GlazeCore::Oxide;

namespace {

/// A cone 6 gloss: every flux, Al2O3 and SiO2 in range, some iron, B2O3 below its range.
Chemistry gloss() {
    Chemistry chemistry;
    // The four fluxes sum to 0.1 + 0.1 + 0.6 + 0.2 = 1.0, the unity the UMF column is scaled to.
    // The mole and weight percents are given as they are, not derived, so texts such as SiO2's
    // 70.2 and 64.6 come straight from these maps.
    chemistry.umf = {{Oxide::Na2O, 0.1}, {Oxide::K2O, 0.1},   {Oxide::CaO, 0.6},  {Oxide::MgO, 0.2},
                     {Oxide::B2O3, 0.1}, {Oxide::Al2O3, 0.3}, {Oxide::SiO2, 3.0}, {Oxide::Fe2O3, 0.02}};
    chemistry.molePercent = {{Oxide::Na2O, 2.1}, {Oxide::K2O, 2.1},   {Oxide::CaO, 12.6},  {Oxide::MgO, 4.2},
                             {Oxide::B2O3, 2.1}, {Oxide::Al2O3, 6.3}, {Oxide::SiO2, 70.2}, {Oxide::Fe2O3, 0.4}};
    chemistry.weightPercent = {{Oxide::Na2O, 2.2}, {Oxide::K2O, 3.3},    {Oxide::CaO, 11.8},  {Oxide::MgO, 2.8},
                               {Oxide::B2O3, 2.5}, {Oxide::Al2O3, 10.7}, {Oxide::SiO2, 64.6}, {Oxide::Fe2O3, 1.1}};
    return chemistry;
}

const GlazeCore::LimitSet& cone6() {
    // The tests take the first reference set as cone 6. numbersFollowTheLocale shows that its
    // first range is the combined KNaO range 0.10–0.30.
    return GlazeCore::Limits::referenceSets().front();
}

/// The right edge of the shown header and row cells, in the grid's coordinates.
int contentRight(const UmfGrid& grid) {
    std::vector<const QWidget*> cells;
    for (int column = 0; column < UmfGrid::columnCount; ++column)
        cells.push_back(grid.headerCell(UmfGrid::Column(column)));
    // Every oxide is listed, including ones the chemistry lacks; their hidden cells drop out in
    // the loop below.
    for (const Oxide oxide : GlazeCore::OxideNames::allCases())
        cells.insert(cells.end(),
                     {grid.oxideCell(oxide), grid.umfCell(oxide), grid.stepper(oxide), grid.moleCell(oxide),
                      grid.weightCell(oxide), grid.rangeCell(oxide), grid.statusCell(oxide)});
    int right = 0;
    for (const QWidget* cell : cells)
        if (cell->isVisible()) right = std::max(right, cell->mapTo(&grid, QPoint(cell->width(), 0)).x());
    return right;
}

} // namespace

class UmfGridTest : public OrzaTest::IsolatedSuite {
    Q_OBJECT
private slots:
    void eachWidthShowsTheWidestLayoutThatFits() {
        const Chemistry chemistry = gloss();
        const LimitComparison comparison(chemistry, &cone6());
        UmfGrid grid;
        grid.setContent(chemistry, comparison, true, false);
        grid.show();
        // The case table below depends on the ordering full > medium > compact, so the check
        // guards it before any resize.
        const int full = grid.naturalWidthOf(UmfGrid::Variant::full);
        const int medium = grid.naturalWidthOf(UmfGrid::Variant::medium);
        const int compact = grid.naturalWidthOf(UmfGrid::Variant::compact);
        QVERIFY(full > medium && medium > compact);
        // The narrowest layout sets the minimum width the grid asks for.
        QCOMPARE(grid.minimumSizeHint().width(), compact);

        struct Case {
            int width;
            UmfGrid::Variant variant;
        };
        // The boundaries are exact. At exactly the full width the full variant still fits, and one
        // pixel less drops to medium. One pixel under medium drops to compact, and a width below
        // compact still gets compact, since nothing is narrower.
        for (const Case& c : {Case{full + 40, UmfGrid::Variant::full}, Case{full, UmfGrid::Variant::full},
                              Case{full - 1, UmfGrid::Variant::medium}, Case{medium - 1, UmfGrid::Variant::compact},
                              Case{compact - 30, UmfGrid::Variant::compact}}) {
            // The height comes from heightForWidth, so the layout gets the height the chosen
            // variant needs. settle lets the deferred relayout run before variant() is read.
            grid.resize(c.width, grid.heightForWidth(c.width));
            OrzaTest::settle();
            QCOMPARE(grid.variant(), c.variant);
            // What was measured is what the layout draws: the columns end where the natural width says.
            QCOMPARE(contentRight(grid), grid.naturalWidthOf(c.variant));
            const bool isFull = c.variant == UmfGrid::Variant::full;
            // Only the full variant shows the mole column, giving 7 grid columns against 6.
            // Compact also drops the status words and narrows the spacing from 12 to 10.
            QCOMPARE(grid.headerCell(UmfGrid::moleColumn)->isVisible(), isFull);
            QCOMPARE(grid.moleCell(Oxide::CaO)->isVisible(), isFull);
            QCOMPARE(grid.gridColumnCount(c.variant), isFull ? 7 : 6);
            QCOMPARE(grid.statusCell(Oxide::CaO)->showsWords(), c.variant != UmfGrid::Variant::compact);
            const auto* layout = grid.findChild<QGridLayout*>();
            QCOMPARE(layout->horizontalSpacing(), c.variant == UmfGrid::Variant::compact ? 10 : 12);
            // Headings and the divider stretch across the table, whatever columns it shows.
            QCOMPARE(grid.fluxDivider()->width(), grid.naturalWidthOf(c.variant));
            QVERIFY(grid.groupHeading(OxideGroup::flux)->width() >= grid.naturalWidthOf(c.variant));
        }
    }

    void arrowsNeedANudgeActionAUmfAndNoAdditions() {
        const Chemistry chemistry = gloss();
        const LimitComparison comparison(chemistry, &cone6());
        UmfGrid grid;
        grid.setContent(chemistry, comparison, true, false);
        // With a nudge action (true) and the second flag false, the arrows column and its header
        // show.
        QVERIFY(grid.arrowsShown());
        QVERIFY(!grid.headerCell(UmfGrid::arrowsColumn)->isHidden());
        QCOMPARE(grid.gridColumnCount(UmfGrid::Variant::full), 7);

        // Turning the second flag on hides the arrows column, its header and each stepper, and the
        // full variant falls to 6 columns.
        grid.setContent(chemistry, comparison, true, true);
        QVERIFY(!grid.arrowsShown());
        QVERIFY(grid.headerCell(UmfGrid::arrowsColumn)->isHidden());
        QVERIFY(grid.stepper(Oxide::SiO2)->isHidden());
        QCOMPARE(grid.gridColumnCount(UmfGrid::Variant::full), 6);

        grid.setContent(chemistry, comparison, false, false);
        QVERIFY(!grid.arrowsShown());

        // Mole percents with an empty umf map make a chemistry without UMF. The arrows stay hidden
        // even with the flags (true, false), and the UMF cell, tooltip, status and row name all
        // carry the missing-UMF reason.
        Chemistry noUmf;
        noUmf.molePercent = {{Oxide::SiO2, 100}};
        const LimitComparison none(noUmf, &cone6());
        grid.setContent(noUmf, none, true, false);
        QVERIFY(!grid.arrowsShown());
        QCOMPARE(grid.umfCell(Oxide::SiO2)->text(), QStringLiteral("—"));
        QCOMPARE(grid.umfCell(Oxide::SiO2)->toolTip(),
                 QStringLiteral("UMF not available. The recipe has no flux oxides."));
        QCOMPARE(grid.statusCell(Oxide::SiO2)->status(), RangeStatus::none);
        QVERIFY(grid.oxideCell(Oxide::SiO2)->accessibleName().contains(QStringLiteral("UMF not available")));
    }

    // Each arrow pair reads as a spin box of its oxide's UMF, shown as the cell beside it shows it, and its
    // increase and decrease actions nudge as the arrows do.
    void steppersReadAsSpinBoxes_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("umf");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en") << "en_US" << 3.0 << "3.000";
        QTest::newRow("de") << "de_DE" << 3.0 << "3,000";
        // The unrounded rows check that the reported value is rounded to three decimals like the
        // cell: 0.15635… reads as 0.156, not as the raw double.
        QTest::newRow("en unrounded") << "en_US" << 0.15635773334921282 << "0.156";
        QTest::newRow("de unrounded") << "de_DE" << 0.15635773334921282 << "0,156";
    }
    void steppersReadAsSpinBoxes() {
        QFETCH(QString, locale);
        QFETCH(double, umf);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale(locale));
        Chemistry chemistry = gloss();
        chemistry.umf[Oxide::SiO2] = umf;
        UmfGrid grid;
        grid.setContent(chemistry, LimitComparison(chemistry, &cone6()), true, false);
        grid.show();
        QAccessibleInterface* stepper = QAccessible::queryAccessibleInterface(grid.stepper(Oxide::SiO2));
        // The default goes back to C before any text is read. The German row still expects
        // "3,000", so the stepper keeps the separator of the locale in effect when the grid was
        // filled.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(stepper->role(), QAccessible::SpinBox);
        QCOMPARE(stepper->text(QAccessible::Name), QStringLiteral("Oxide Nudge for S i O 2"));
        // The value is the number the grid shows, stepped by 0.05 from 0 to 50 as the Oxide Nudge sheet steps.
        QCOMPARE(stepper->text(QAccessible::Value), shown);
        QAccessibleValueInterface* read = stepper->valueInterface();
        QVERIFY(read);
        // currentValue is the shown, rounded number, so it equals the shown text parsed in the
        // row's locale rather than the exact umf.
        QCOMPARE(read->currentValue().toDouble(), QLocale(locale).toDouble(shown));
        QCOMPARE((QVariantList{read->minimumValue(), read->maximumValue(), read->minimumStepSize()}),
                 (QVariantList{0.0, 50.0, 0.05}));
        // The arrows are not exposed as child elements, so a reader meets one spin box.
        QCOMPARE(stepper->childCount(), 0);

        QSignalSpy nudges(&grid, &UmfGrid::nudgeRequested);
        QAccessibleActionInterface* actions = stepper->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
        actions->doAction(QAccessibleActionInterface::increaseAction());
        actions->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(nudges.count(), 2);
        // The increase and decrease actions emit nudgeRequested with +1 and -1 as the second
        // argument, the same directions the arrows send.
        QCOMPARE(nudges.at(0).at(1).toInt(), 1);
        QCOMPARE(nudges.at(1).at(1).toInt(), -1);

        // A new UMF is the stepper's new value.
        Chemistry richer = gloss();
        richer.umf[Oxide::SiO2] = 3.5;
        grid.setContent(richer, LimitComparison(richer, &cone6()), true, false);
        // The interface fetched before the new content reports 3.5, so a reader already attached
        // to the stepper sees the update without a fresh query.
        QCOMPARE(stepper->valueInterface()->currentValue().toDouble(), 3.5);
    }

    void aStepperShowsTheKeyboardFocus() {
        // Its arrows draw no focus: the stepper's own ring is all that shows where Tab went.
        UmfGrid grid;
        grid.setContent(gloss(), LimitComparison(gloss(), &cone6()), true, false);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        ArrowStepper* stepper = grid.stepper(Oxide::SiO2);
        // Only a direct child FocusRing counts, so a ring on the arrow buttons would not satisfy
        // the check.
        const auto ring = [stepper] { return stepper->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly); };
        QVERIFY(ring());
        const std::pair<Qt::FocusReason, bool> reasons[] = {
            {Qt::TabFocusReason, true}, {Qt::BacktabFocusReason, true}, {Qt::MouseFocusReason, false}};
        for (const auto& [reason, shown] : reasons) {
            // Focusing the grid first makes each setFocus a real focus change. Tab and Backtab
            // then show the ring, a mouse click does not, and the ring covers the stepper's whole
            // rect in each case.
            grid.setFocus();
            stepper->setFocus(reason);
            QCOMPARE(ring()->isVisible(), shown);
            QCOMPARE(ring()->geometry(), stepper->rect());
        }
        grid.setFocus();
        QVERIFY(!ring()->isVisible());
    }

    void theOnlyFluxCannotBeNudgedButOthersCan() {
        Chemistry chemistry;
        chemistry.umf = {{Oxide::CaO, 1.0}, {Oxide::Al2O3, 0.3}, {Oxide::SiO2, 3.0}};
        const LimitComparison comparison(chemistry, &cone6());
        UmfGrid grid;
        grid.setContent(chemistry, comparison, true, false);
        // CaO is the only flux here, so its UMF is the whole unity sum of 1.0 and it gets no
        // arrows, while Al2O3 and SiO2 do.
        QVERIFY(grid.stepper(Oxide::CaO)->isHidden());
        QVERIFY(!grid.stepper(Oxide::SiO2)->isHidden());
        QVERIFY(!grid.stepper(Oxide::Al2O3)->isHidden());

        QSignalSpy nudges(&grid, &UmfGrid::nudgeRequested);
        grid.show();
        // A click on an up button, a click on a down button and the Down key each emit one nudge,
        // carrying the oxide first and the direction second.
        QTest::mouseClick(grid.stepper(Oxide::SiO2)->upButton(), Qt::LeftButton);
        QTest::mouseClick(grid.stepper(Oxide::Al2O3)->downButton(), Qt::LeftButton);
        QTest::keyClick(grid.stepper(Oxide::SiO2), Qt::Key_Down);
        QCOMPARE(nudges.count(), 3);
        QCOMPARE(nudges.at(0).at(0).value<Oxide>(), Oxide::SiO2);
        QCOMPARE(nudges.at(0).at(1).toInt(), 1);
        QCOMPARE(nudges.at(1).at(0).value<Oxide>(), Oxide::Al2O3);
        QCOMPARE(nudges.at(1).at(1).toInt(), -1);
        QCOMPARE(nudges.at(2).at(1).toInt(), -1);
        // The accessible name spells the formula character by character, while the tooltip uses
        // subscript digits and the 0.05 step.
        QCOMPARE(grid.stepper(Oxide::SiO2)->accessibleName(), QStringLiteral("Oxide Nudge for S i O 2"));
        QCOMPARE(grid.stepper(Oxide::SiO2)->toolTip(),
                 QStringLiteral("Oxide Nudge: change the amounts so that SiO₂ goes up or down by 0.05 in the UMF"));
    }

    void rowsShowRangesStatusesAndTheirWords() {
        const Chemistry chemistry = gloss();
        const LimitComparison comparison(chemistry, &cone6());
        UmfGrid grid;
        grid.setContent(chemistry, comparison, false, false);
        // The combined alkali range shows its numbers on Na2O and "shared" on K2O.
        QCOMPARE(grid.rangeCell(Oxide::Na2O)->text(), QStringLiteral("KNaO 0.10–0.30"));
        QCOMPARE(grid.rangeCell(Oxide::K2O)->text(), QStringLiteral("↑ shared"));
        QCOMPARE(grid.rangeCell(Oxide::K2O)->toolTip(),
                 QStringLiteral("One range for KNaO covers this oxide and the one above it"));
        // Fe2O3 has no reference range, shown as an en dash. Its row name therefore stops after
        // the weight percent, with no range or status part.
        QCOMPARE(grid.rangeCell(Oxide::Fe2O3)->text(), QStringLiteral("–"));
        // The row name joins formula, UMF, weight percent, reference range and status words; the
        // mole percent is not part of it.
        QCOMPARE(
            grid.oxideCell(Oxide::Na2O)->accessibleName(),
            QStringLiteral("N a 2 O, UMF 0.100, 2.2 weight percent, reference range for KNaO 0.10 to 0.30, In range"));
        QCOMPARE(grid.oxideCell(Oxide::Fe2O3)->accessibleName(),
                 QStringLiteral("F e 2 O 3, UMF 0.020, 1.1 weight percent"));
        // B2O3 is below its range: a bold value and primary words; in range keeps a regular value.
        QCOMPARE(grid.statusCell(Oxide::B2O3)->status(), RangeStatus::below);
        QCOMPARE(grid.statusCell(Oxide::B2O3)->words(), QStringLiteral("Below range"));
        QCOMPARE(grid.statusCell(Oxide::B2O3)->toolTip(), QStringLiteral("Below range"));
        QVERIFY(grid.umfCell(Oxide::B2O3)->font().bold());
        QVERIFY(!grid.umfCell(Oxide::CaO)->font().bold());
        // The below-range symbol is coloured differently from the in-range one.
        QVERIFY(grid.statusCell(Oxide::B2O3)->symbolColor() != grid.statusCell(Oxide::CaO)->symbolColor());
        QCOMPARE(grid.umfCell(Oxide::SiO2)->text(), QStringLiteral("3.000"));
        QCOMPARE(grid.moleCell(Oxide::SiO2)->text(), QStringLiteral("70.2"));
        QCOMPARE(grid.weightCell(Oxide::SiO2)->text(), QStringLiteral("64.6"));
    }

    void headingsOnlyForGroupsWithRows() {
        Chemistry chemistry = gloss();
        // Fe2O3 is the only colorant in gloss(), so removing it empties the colorant group.
        chemistry.umf.erase(Oxide::Fe2O3);
        const LimitComparison comparison(chemistry, &cone6());
        UmfGrid grid;
        grid.setContent(chemistry, comparison, false, false);
        QVERIFY(grid.groupHeading(OxideGroup::colorant)->isHidden());
        QVERIFY(!grid.groupHeading(OxideGroup::flux)->isHidden());
        QVERIFY(!grid.fluxDivider()->isHidden());
        QCOMPARE(grid.groupHeading(OxideGroup::glassFormer)->text(), QStringLiteral("Glass formers (RO₂)"));
        // A stored row that is no longer listed disappears with all its cells.
        QVERIFY(grid.oxideCell(Oxide::Fe2O3)->isHidden());
        QVERIFY(grid.statusCell(Oxide::Fe2O3)->isHidden());

        Chemistry fluxless;
        // Without UMF no flux rows remain, so the flux heading and the divider under the fluxes go
        // too.
        fluxless.molePercent = {{Oxide::SiO2, 100}};
        const LimitComparison none(fluxless, &cone6());
        grid.setContent(fluxless, none, false, false);
        QVERIFY(grid.groupHeading(OxideGroup::flux)->isHidden());
        QVERIFY(grid.fluxDivider()->isHidden());
        QVERIFY(!grid.headerCell(UmfGrid::oxideColumn)->isHidden()); // the header row stays
    }

    // A reader hears the group headings and the rows by their labels; the column titles are not read.
    void aReaderSkipsTheHeaderRow() {
        const Chemistry chemistry = gloss();
        const LimitComparison comparison(chemistry, &cone6());
        UmfGrid grid;
        grid.setContent(chemistry, comparison, true, false);
        grid.show();
        // spokenTexts gathers what a reader announces for the grid. Headings and row names must be
        // in it, and column titles must not be.
        const QStringList spoken = OrzaTest::spokenTexts(&grid);
        QVERIFY(spoken.contains(grid.groupHeading(OxideGroup::flux)->text()));
        QVERIFY(spoken.contains(grid.oxideCell(Oxide::SiO2)->accessibleName()));
        for (int column = 0; column < UmfGrid::columnCount; ++column) {
            const QLabel* title = grid.headerCell(UmfGrid::Column(column));
            // Titles with no text are passed over; on failure the message names the title that was
            // read.
            QVERIFY2(title->text().isEmpty() || !spoken.contains(title->text()), qPrintable(title->text()));
        }
    }

    void numbersFollowTheLocale() {
        const QLocale german(QLocale::German, QLocale::Germany);
        const GlazeCore::LimitRange& knao = cone6().ranges.front();
        // ChemistryTexts takes the locale as an argument: ranges are written with two decimals,
        // UMF with three, and the nudge step with two.
        QCOMPARE(ChemistryTexts::rangeText(knao, german), QStringLiteral("KNaO 0,10–0,30"));
        QCOMPARE(ChemistryTexts::umfCell(gloss(), Oxide::SiO2, german), QStringLiteral("3,000"));
        QCOMPARE(ChemistryTexts::nudgeHelp(Oxide::Al2O3, german),
                 QStringLiteral("Oxide Nudge: change the amounts so that Al₂O₃ goes up or down by 0,05 in the UMF"));

        // The arrows' hint is one fixed sentence: its step is written alike in every locale.
        QLocale::setDefault(german);
        UmfGrid grid;
        grid.setContent(gloss(), LimitComparison(gloss(), &cone6()), true, false);
        const QString hint = grid.stepper(Oxide::SiO2)->accessibleDescription();
        // The default is restored before the compare, so a failing check still leaves later tests
        // in C.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(hint, QStringLiteral("Opens a sheet that changes the amounts so this oxide goes up or down by 0.05"));
    }
};

// QTEST_MAIN builds a full application object, which the shown widgets need.
QTEST_MAIN(UmfGridTest)
#include "UmfGridTest.moc"
