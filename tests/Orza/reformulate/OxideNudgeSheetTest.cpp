/*
 * Tests the Oxide Nudge sheet inside a book window: how a request, the oxide picker, the arrow
 * stepper and typed text set its target, and how applying in place or as a copy writes the book as
 * one undo step. Each test builds a window over a fresh book, opens the sheet through the window's
 * pane context, drives its widgets, and checks the document, its undo stack and the window model.
 * Other tests cover the sheet's size being worked out again at every solve, material suggestions
 * when no base material supplies the oxide, and opening the sheet from the recipe pane.
 */
#include "Orza/reformulate/OxideNudgeSheet.h"

#include "GlazeCore/book/SampleBook.h"
#include "GlazeCore/reformulate/ReformulateLeastSquares.h"
#include "Orza/actions/ActionRegistry.h"
#include "Orza/chemistry/ChemistryPanel.h"
#include "Orza/chemistry/StullChartView.h"
#include "Orza/document/BookDocument.h"
#include "Orza/library/BookLibrary.h"
#include "Orza/models/WindowModel.h"
#include "Orza/platform/FitWindowToScreen.h"
#include "Orza/platform/ScreenFit.h"
#include "Orza/recipe/RecipePane.h"
#include "Orza/reformulate/AdjustmentSummary.h"
#include "Orza/widgets/ArrowStepper.h"
#include "Orza/widgets/IconLabel.h"
#include "Orza/widgets/LiveNumberField.h"
#include "Orza/window/BookWindow.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <cmath>

using namespace Orza;
using GlazeCore::Oxide;

namespace {

// Each line gets a fresh random id; isAddition marks a line as an addition rather than a base
// material, which the nudge leaves alone.
GlazeCore::RecipeLine line(std::string materialID, double amount, bool isAddition = false) {
    return {GlazeCore::Uuid::random(), std::move(materialID), amount, isAddition};
}

// A 100-part base plus 5 rutile as an addition, with a cone and notes, so the apply tests can
// check that name, cone and notes survive while only lines change.
GlazeCore::Recipe satin(std::string name = "Satin") {
    return {GlazeCore::Uuid::random(),
            std::move(name),
            "6",
            {line("potash-feldspar", 40), line("whiting", 20), line("kaolin", 20), line("silica", 20),
             line("rutile", 5, true)},
            "Keep the notes."};
}

/// Five recipes with Satin third.
GlazeCore::GlazeBook fiveRecipes() {
    // Inserting at begin() + 2 after four recipes puts Satin at index 2, between B and D, so the
    // copy test can expect its copy at index 3 and D pushed to 4.
    GlazeCore::GlazeBook book = OrzaTest::bookWithRecipes({"A", "B", "D", "E"});
    book.recipes.insert(book.recipes.begin() + 2, satin());
    return book;
}

// Reads one oxide's UMF from the base chemistry of the recipe as the document holds it now; it
// dereferences document.recipe(id), so the recipe must still be in the book.
double baseUmf(const BookDocument& document, const GlazeCore::Uuid& id, Oxide oxide) {
    return GlazeCore::oxideValue(GlazeCore::Reformulate::baseChemistry(*document.recipe(id), document.library()).umf,
                                 oxide);
}

// Selecting all first makes the keystrokes replace the field's text instead of adding to it.
void typeInto(LiveNumberField* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

// Each slot opens a new window and sheet, so no sheet or book state carries from one test to the
// next.
class OxideNudgeSheetTest : public OrzaTest::WindowSuite {
    Q_OBJECT
private:
    // A fixed US English default makes "0.35" parse and labels such as "Change +0.050" use a full
    // stop; tearDown puts back the system locale so nothing leaks past the suite.
    void setUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void tearDown() override { QLocale::setDefault(QLocale::system()); }

private slots:
    // Apply writes only the lines, as one undo step, closes the sheet and gives the menus back.
    void applyInPlaceThenUndo() {
        auto window = OrzaTest::makeWindow(fiveRecipes());
        BookDocument& document = *window->document();
        const GlazeCore::Recipe before = document.book().recipes[2];
        const GlazeCore::GlazeBook book = document.book();
        const int steps = document.undoStack()->count();
        const double current = baseUmf(document, before.id, Oxide::Al2O3);

        // Direction 1 starts the target one step of 0.05 above the current value, rounded to three
        // decimals: a current 0.312 gives a target of 0.362.
        OxideNudgeSheet* sheet = OxideNudgeSheet::open(window->paneContext(), before.id,
                                                       NudgeRequest{GlazeCore::Uuid::random(), Oxide::Al2O3, 1});
        QVERIFY(sheet && sheet->isModal() && sheet->isVisible());
        QVERIFY(window->model()->nudge() && window->model()->anySheetShown());
        // While the sheet shows, the window's commands are off, here the one that adds a recipe.
        QVERIFY(!window->actions()->action(Command::addRecipe)->isEnabled());
        QCOMPARE(sheet->oxide(), Oxide::Al2O3);
        QCOMPARE(sheet->target(), std::round((current + 0.05) * 1000) / 1000);
        QVERIFY(sheet->adjustment() && sheet->hasChanges());
        QVERIFY(sheet->applyButton()->isEnabled() && sheet->applyButton()->isDefault());
        const GlazeCore::Recipe adjusted = sheet->adjustment()->recipe;

        // The QPointer turns null once the sheet object is deleted, so after settle() the test can
        // tell the sheet was destroyed and not merely hidden.
        QPointer<OxideNudgeSheet> closing(sheet);
        sheet->applyButton()->click();
        QVERIFY(!sheet->isVisible());
        QVERIFY(!window->model()->nudge());
        const GlazeCore::Recipe after = *document.recipe(before.id);
        QCOMPARE(after.name, before.name);
        QCOMPARE(after.notes, before.notes);
        QCOMPARE(after.cone, before.cone);
        // Only the lines take the adjustment; the solved base now meets the target to within 1e-6.
        QVERIFY(after.lines == adjusted.lines);
        QVERIFY(std::abs(baseUmf(document, before.id, Oxide::Al2O3) - sheet->target()) < 1e-6);
        // The whole apply is exactly one entry on the undo stack, so a single undo restores the
        // book as it was.
        QCOMPARE(document.undoStack()->count(), steps + 1);
        OrzaTest::settle();
        QVERIFY(!closing);

        document.undoStack()->undo();
        QVERIFY(document.book() == book);
    }

    // Apply as Copy inserts "Satin – Al₂O₃ 0.35" right after Satin and selects it; undo takes it out. A
    // recipe taken from the book meanwhile still gets its copy, at the end.
    void applyAsCopyThenUndo() {
        auto window = OrzaTest::makeWindow(fiveRecipes());
        BookDocument& document = *window->document();
        const GlazeCore::GlazeBook book = document.book();
        const GlazeCore::Uuid satinID = book.recipes[2].id;
        // An empty request leaves the oxide to the picker; setCurrentIndex alone does not emit
        // activated, which QComboBox sends only for user choices, so the test emits it to make the
        // sheet take the new oxide.
        OxideNudgeSheet* sheet = OxideNudgeSheet::open(window->paneContext(), satinID, NudgeRequest{});
        sheet->oxidePicker()->setCurrentIndex(sheet->oxidePicker()->findData(int(Oxide::Al2O3)));
        emit sheet->oxidePicker()->activated(sheet->oxidePicker()->currentIndex());
        QCOMPARE(sheet->oxide(), Oxide::Al2O3);
        typeInto(sheet->targetField(), QStringLiteral("0.35"));
        QCOMPARE(sheet->target(), 0.35);
        QVERIFY(sheet->copyButton()->isEnabled());

        sheet->copyButton()->click();
        // The copy is inserted right after Satin, at index 3, which moves D to index 4 while Satin
        // itself stays at index 2 unchanged.
        QCOMPARE(document.book().recipes.size(), std::size_t(6));
        const GlazeCore::Recipe& copy = document.book().recipes[3];
        // The copy's name is the recipe's name, an en dash, the oxide with subscript digits, and
        // the target.
        QCOMPARE(QString::fromStdString(copy.name), QStringLiteral("Satin \u2013 Al\u2082O\u2083 0.35"));
        QVERIFY(copy.id != satinID);
        QCOMPARE(copy.notes, book.recipes[2].notes);
        QCOMPARE(document.book().recipes[4].name, std::string("D"));
        QVERIFY(document.book().recipes[2] == book.recipes[2]);
        QCOMPARE(window->model()->selection(), std::optional(SidebarItem::recipe(copy.id)));
        QVERIFY(std::abs(baseUmf(document, copy.id, Oxide::Al2O3) - 0.35) < 1e-6);
        document.undoStack()->undo();
        QVERIFY(document.book() == book);

        // A second sheet, whose recipe is removed from the book while it is still open.
        OxideNudgeSheet* again = OxideNudgeSheet::open(window->paneContext(), satinID, NudgeRequest{});
        again->setTarget(again->target() + 0.2);
        document.removeRecipe(satinID);
        // The sheet keeps its solved adjustment after the recipe is gone, and applying as copy
        // appends it at the end: five recipes, less Satin, plus the copy gives five again.
        QVERIFY(again->adjustment());
        again->applyAsCopy();
        QCOMPARE(document.book().recipes.back().name.substr(0, 5), std::string("Satin"));
        QCOMPARE(document.book().recipes.size(), std::size_t(5));
    }

    // The size comes from the screen at every solve, not only when the sheet first shows.
    void theSizeIsWorkedOutAtEverySolve() {
        auto window = OrzaTest::makeWindow(fiveRecipes());
        OxideNudgeSheet* sheet =
            OxideNudgeSheet::open(window->paneContext(), window->document()->book().recipes[2].id, {});
        // The screen's usable area bounds the size the screen's frame gives.
        const QRect area = ScreenFit::usableArea(sheet);
        // The expected size is the sheet size the screen frame gives, bounded by the usable area
        // less the window decorations.
        const QSize size = ReformulateSheet::sheetSize(ReformulateSheet::screenFrame())
                               .boundedTo(area.marginsRemoved(FitWindowToScreen::decorations(sheet)).size());
        QCOMPARE(sheet->size(), size);
        // Forcing a smaller size and then changing the target starts a new solve, which sets the
        // size back from the screen.
        sheet->setFixedSize(size / 2);
        sheet->setTarget(sheet->target() + 0.05);
        QCOMPARE(sheet->size(), size);
    }

    // The target row: the current value, a change of 0 for an unchanged target, a stepper held to 0 … 50,
    // and typing past it. An unchanged result cannot be applied; Return applies from the target field.
    void targetRowAndItsLimits() {
        auto window = OrzaTest::makeWindow(fiveRecipes());
        BookDocument& document = *window->document();
        const GlazeCore::Uuid id = document.book().recipes[2].id;
        OxideNudgeSheet* sheet = OxideNudgeSheet::open(window->paneContext(), id, NudgeRequest{});
        // With an empty request the sheet picks SiO2 and starts at its current value, so there is
        // no change and neither apply button is on.
        const double current = baseUmf(document, id, Oxide::SiO2);
        QCOMPARE(sheet->oxide(), Oxide::SiO2);
        QCOMPARE(sheet->target(), current);
        QCOMPARE(sheet->nowLabel()->text(), QStringLiteral("Now %1").arg(QLocale().toString(current, 'f', 3)));
        QCOMPARE(sheet->changeLabel()->text(), QStringLiteral("Change 0"));
        QVERIFY(!sheet->hasChanges());
        QVERIFY(!sheet->applyButton()->isEnabled() && !sheet->copyButton()->isEnabled());
        // The accessible name spells the formula out in single letters and digits for screen
        // readers.
        QCOMPARE(sheet->targetField()->accessibleName(), QStringLiteral("Target UMF for S i O 2"));
        QCOMPARE(sheet->stepper()->accessibleName(), QStringLiteral("Change the target by 0.05"));

        // The base's oxides come first, then a divider, then the others: no boron here.
        QComboBox* picker = sheet->oxidePicker();
        QCOMPARE(QAccessible::queryAccessibleInterface(picker)->text(QAccessible::Name), QStringLiteral("Oxide"));
        const int boron = picker->findData(int(Oxide::B2O3));
        // The divider is the one item with empty text; K2O, which the base supplies, sits before
        // it and B2O3 after it.
        const int divider = picker->findText(QString());
        QVERIFY(divider > 0 && boron > divider && picker->findData(int(Oxide::K2O)) < divider);

        // Emitting the stepper's signal stands for a click on its up arrow.
        emit sheet->stepper()->incremented();
        QVERIFY(std::abs(sheet->target() - (current + 0.05)) < 1e-12);
        QCOMPARE(sheet->changeLabel()->text(), QStringLiteral("Change +0.050"));
        QVERIFY(sheet->hasChanges());
        // From 49.98 one step would give 50.03; the stepper holds it at 50 and then turns its up
        // button off.
        sheet->setTarget(49.98);
        emit sheet->stepper()->incremented();
        QCOMPARE(sheet->target(), 50.0);
        QVERIFY(!sheet->stepper()->upButton()->isEnabled());
        // Typed text is not held to the stepper's range, so 60 is taken as it is.
        typeInto(sheet->targetField(), QStringLiteral("60"));
        QCOMPARE(sheet->target(), 60.0);
        typeInto(sheet->targetField(), QStringLiteral("abc"));
        QCOMPARE(sheet->target(), 50.0); // back to where the edit began

        // Escape cancels; Return applies, also from the target field, with the target just typed.
        const GlazeCore::GlazeBook book = document.book();
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!sheet->isVisible());
        QVERIFY(document.book() == book);
        OrzaTest::settle();
        // settle() lets the cancelled sheet be deleted before a new one opens for the same recipe.
        sheet = OxideNudgeSheet::open(window->paneContext(), id, NudgeRequest{});
        // The sheet must be shown and active for the key clicks to reach the focused field.
        QVERIFY(OrzaTest::showActive(*sheet));
        sheet->targetField()->setFocus();
        sheet->targetField()->selectAll();
        // The typed target is current + 0.1 written with three decimals, so the applied value
        // checked below is that number rounded to three decimals.
        QTest::keyClicks(sheet->targetField(), QLocale().toString(current + 0.1, 'f', 3));
        QTest::keyClick(sheet->targetField(), Qt::Key_Return);
        QVERIFY(!sheet->isVisible());
        QVERIFY(std::abs(baseUmf(document, id, Oxide::SiO2) - std::round((current + 0.1) * 1000) / 1000) < 1e-6);
    }

    // The target is read as the potter's locale writes numbers: 0.35 in German is no number, where it was 35.
    void targetReadsNumbersOfTheLocale_data() {
        // Each row gives a locale, whether the typed text is refused, the text, the target it
        // should give when accepted, and the field's text one step up.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("target");
        QTest::addColumn<QString>("stepped"); // the target one step up from 3.55, as the field shows it
        // English and Swiss German write the decimal with a full stop, German and French with a
        // comma; each locale refuses the other separator, and refused rows' target of 0.0 goes
        // unused.
        QTest::newRow("en") << "en_US" << false << "0.35" << 0.35 << "3.6";
        QTest::newRow("en comma") << "en_US" << true << "0,35" << 0.0 << "3.6";
        QTest::newRow("de") << "de_DE" << false << "0,35" << 0.35 << "3,6";
        QTest::newRow("de full stop") << "de_DE" << true << "0.35" << 0.0 << "3,6";
        QTest::newRow("fr") << "fr_FR" << false << "0,35" << 0.35 << "3,6";
        QTest::newRow("fr full stop") << "fr_FR" << true << "0.35" << 0.0 << "3,6";
        QTest::newRow("ch") << "de_CH" << false << "0.35" << 0.35 << "3.6";
        QTest::newRow("ch comma") << "de_CH" << true << "0,35" << 0.0 << "3.6";
    }
    void targetReadsNumbersOfTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, target);
        QFETCH(bool, refused);
        QFETCH(QString, stepped);
        // The default is set before the window is made, so the sheet and its field read and write
        // numbers in this locale.
        QLocale::setDefault(QLocale(locale));
        auto window = OrzaTest::makeWindow(fiveRecipes());
        const GlazeCore::Uuid id = window->document()->book().recipes[2].id;
        OxideNudgeSheet* sheet = OxideNudgeSheet::open(window->paneContext(), id, NudgeRequest{});
        const double start = sheet->target();
        const QString shownStart = sheet->targetField()->text();
        // The stepper reads as a spin box of the target as the field shows it, from 0 to 50 in steps of 0.05, which
        // its increase and decrease actions step.
        QAccessibleInterface* stepper = QAccessible::queryAccessibleInterface(sheet->stepper());
        QAccessibleValueInterface* value = stepper->valueInterface();
        QCOMPARE(stepper->role(), QAccessible::SpinBox);
        QVERIFY(value);
        QCOMPARE(stepper->text(QAccessible::Value), shownStart);
        // The accessible value is the number the shown text stands for, parsed in the current
        // locale.
        QCOMPARE(value->currentValue().toDouble(), QLocale().toDouble(shownStart));
        QCOMPARE((QVariantList{value->minimumValue(), value->maximumValue(), value->minimumStepSize()}),
                 (QVariantList{0.0, 50.0, 0.05}));
        stepper->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QVERIFY(std::abs(sheet->target() - (start + 0.05)) < 1e-12);
        QCOMPARE(stepper->text(QAccessible::Value), stepped);
        // Satin's silica starts at 3.55, so one step gives 3.6 whatever the locale writes.
        QCOMPARE(value->currentValue().toDouble(), 3.6);
        stepper->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(stepper->text(QAccessible::Value), shownStart);
        // Setting start again after stepping up and down clears any floating-point drift before
        // typing.
        sheet->setTarget(start);

        typeInto(sheet->targetField(), typed);
        // A refused text keeps the target the sheet had, even while it stands.
        QCOMPARE(sheet->target(), refused ? start : target);
        // While refused text stands, the accessible value stays at the last accepted target, not
        // at the typed text.
        QCOMPARE(value->currentValue().toDouble(), refused ? QLocale().toDouble(shownStart) : target);
        QCOMPARE(sheet->targetField()->text(), typed);
        // An accessible description is set only while the text is refused, and emptied once it is
        // accepted.
        QCOMPARE(sheet->targetField()->accessibleDescription().isEmpty(), !refused);
        // Return over a refused text takes the target back and applies nothing.
        if (refused) {
            QTest::keyClick(sheet->targetField(), Qt::Key_Return);
            QVERIFY(sheet->isVisible());
            QCOMPARE(sheet->target(), start);
        }
        // Escape closes the sheet without applying, so the window tears down with no sheet open.
        QTest::keyClick(sheet, Qt::Key_Escape);
    }

    // No base material supplies the oxide: the sheet names at most four that do; adding one solves, and
    // choosing another oxide drops it again.
    void suggestionsWhenNothingSuppliesTheOxide() {
        // Whiting, kaolin and silica, none of them a source of boron, so a B2O3 nudge has nothing
        // to change.
        GlazeCore::GlazeBook book;
        book.recipes.push_back({GlazeCore::Uuid::random(),
                                "Lime",
                                "6",
                                {line("whiting", 20), line("kaolin", 30), line("silica", 50)},
                                ""});
        auto window = OrzaTest::makeWindow(book);
        const GlazeCore::Uuid id = book.recipes[0].id;
        OxideNudgeSheet* sheet =
            OxideNudgeSheet::open(window->paneContext(), id, NudgeRequest{GlazeCore::Uuid::random(), Oxide::B2O3, 1});
        // Current B2O3 is 0, and direction 1 gives 0 + 0.05.
        QCOMPARE(sheet->target(), 0.05);
        QVERIFY(!sheet->adjustment());
        QCOMPARE(sheet->failureLabel()->text(),
                 QStringLiteral("No base material in this recipe contains B\u2082O\u2083. Oxide Nudge changes only "
                                "base materials, not additions. Add a base material that supplies it."));
        QVERIFY(!sheet->applyButton()->isEnabled() && !sheet->copyButton()->isEnabled());
        QVERIFY(!sheet->suggestionNote()->isHidden());
        QCOMPARE(sheet->suggestionNote()->text(), QStringLiteral("Add one of these materials to the calculation:"));
        const auto buttons = sheet->suggestionButtons();
        QCOMPARE(buttons.size(), std::size_t(4)); // six materials supply boron
        QCOMPARE(buttons[0]->text(), QStringLiteral("Add Boric acid"));

        // The chosen material goes into the sheet's extras for the solve rather than into the
        // recipe, and with it the solve succeeds and can be applied.
        buttons[0]->click();
        QCOMPARE(sheet->extras(), (std::vector<std::string>{"boric-acid"}));
        QVERIFY(sheet->adjustment());
        QVERIFY(sheet->summary()->isVisibleTo(sheet));
        QVERIFY(sheet->applyButton()->isEnabled());

        // Picking another oxide drops the extras and starts the target at that oxide's current
        // value.
        sheet->setOxide(Oxide::SiO2);
        QVERIFY(sheet->extras().empty());
        QCOMPARE(sheet->target(), sheet->currentValue());
        // A failure of another kind offers nothing to add.
        sheet->setOxide(Oxide::CaO);
        sheet->setTarget(1.5);
        QVERIFY(!sheet->adjustment());
        QVERIFY(sheet->suggestionNote()->isHidden());
    }

    // The recipe pane opens the sheet from the menu command and from the chemistry panel's arrows, and the
    // menus come back when it closes.
    void openedFromTheRecipePane() {
        // A window with menus, so the Oxide Nudge command exists; selecting a recipe puts a
        // RecipePane in the detail area.
        auto window = OrzaTest::makeWindowWithMenus(GlazeCore::SampleBook::makeBook());
        BookDocument& document = *window->document();
        const GlazeCore::Uuid id = document.book().recipes[0].id;
        window->model()->setSelection(SidebarItem::recipe(id));
        auto* pane = qobject_cast<RecipePane*>(window->detail());
        QVERIFY(pane && pane->chemistryPanel()->offersNudge());
        QAction* command = window->actions()->action(Command::oxideNudge);
        QVERIFY(command->isEnabled());

        // The menu command opens with SiO2 at its current value, as an empty request does, and the
        // command is off until the sheet closes.
        command->trigger();
        auto* sheet = window->findChild<OxideNudgeSheet*>();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->oxide(), Oxide::SiO2);
        QCOMPARE(sheet->target(), baseUmf(document, id, Oxide::SiO2));
        QVERIFY(!command->isEnabled());
        sheet->cancelButton()->click();
        QVERIFY(!window->model()->nudge());
        QVERIFY(command->isEnabled());
        OrzaTest::settle();

        const double alumina = baseUmf(document, id, Oxide::Al2O3);
        // An arrow in the chemistry panel asks for direction -1: one step down, not below 0,
        // rounded to three decimals.
        emit pane->chemistryPanel()->nudgeRequested(Oxide::Al2O3, -1);
        sheet = window->findChild<OxideNudgeSheet*>();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(window->model()->nudge()->direction, -1);
        QCOMPARE(sheet->oxide(), Oxide::Al2O3);
        QCOMPARE(sheet->target(), std::round(std::max(0.0, alumina - 0.05) * 1000) / 1000);
        // Clearing the model's nudge closes the sheet, since the model decides whether it shows.
        window->model()->setNudge(std::nullopt);
        QVERIFY(!sheet->isVisible());
    }

    // Undo after a nudge: the pane's chart still says what its trail is, and undoing a copy shows the recipe now
    // at its place, as any deletion of the selected recipe does.
    void undoingANudgeInThePane() {
        auto window = OrzaTest::makeWindowWithMenus(GlazeCore::SampleBook::makeBook());
        BookDocument& document = *window->document();
        const GlazeCore::Uuid id = document.book().recipes[1].id;
        window->model()->setSelection(SidebarItem::recipe(id));
        auto* pane = qobject_cast<RecipePane*>(window->detail());
        // The sentence the chart's footnote ends with while it has a trail to show.
        const QString trailSentence = QStringLiteral(" The dashed line shows the last 5 edits.");

        OxideNudgeSheet::open(window->paneContext(), id, NudgeRequest{GlazeCore::Uuid::random(), Oxide::SiO2, 1})
            ->applyButton()
            ->click();
        // refreshNow() brings the pane up to date before its chart is read.
        pane->refreshNow();
        QVERIFY(pane->chart()->footnoteText().endsWith(trailSentence));
        document.undoStack()->undo();
        pane->refreshNow();
        QVERIFY(pane->chart()->footnoteText().endsWith(trailSentence));
        // After an apply and its undo, the trail still holds two entries.
        QCOMPARE(pane->chart()->input().trail.size(), std::size_t(2));

        OxideNudgeSheet::open(window->paneContext(), id, NudgeRequest{GlazeCore::Uuid::random(), Oxide::SiO2, 1})
            ->copyButton()
            ->click();
        // Applying as copy selects the copy, away from the original recipe.
        QVERIFY(window->model()->selection() != SidebarItem::recipe(id));
        // The copy sits at index 2, right after the original at 1, so the recipe that was at 2 is
        // now at 3; after undo it is back at 2 and becomes the selection.
        const GlazeCore::Uuid after = document.book().recipes[3].id;
        document.undoStack()->undo();
        QCOMPARE(window->model()->selection(), std::optional(SidebarItem::recipe(after)));
        // Redo brings the copy back and leaves the selection; deleting a selected recipe selects the one in its place.
        document.undoStack()->redo();
        QCOMPARE(window->model()->selection(), std::optional(SidebarItem::recipe(after)));
        // Redo puts the copy back at index 2 without changing the selection.
        const GlazeCore::Uuid copyID = document.book().recipes[2].id;
        window->model()->setSelection(SidebarItem::recipe(copyID));
        // Removing the selected copy selects whatever recipe then sits at its index.
        document.removeRecipe(copyID);
        QCOMPARE(window->model()->selection(), std::optional(SidebarItem::recipe(document.book().recipes[2].id)));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OxideNudgeSheetTest)
#include "OxideNudgeSheetTest.moc"
