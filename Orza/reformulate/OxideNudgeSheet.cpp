/*
 * Shows a sheet that asks the reformulation solver to move one oxide's unity formula value to a
 * target. It then shows either the adjusted recipe or why the solve failed, and lets the user
 * apply the change in place or as a copy. open builds the sheet for a recipe and ties it to the
 * window model's nudge state. Changing the oxide, target or extra materials calls refresh. solve
 * stores the base chemistry in m_base, which showPicker, showTargetRow and setOxide then read.
 * When a failure names an oxide with no source, showSuggestions offers buttons that add a material
 * to m_extras and run the solve again.
 */
#include "Orza/reformulate/OxideNudgeSheet.h"

#include "GlazeCore/reformulate/OxideNudge.h"
#include "GlazeCore/reformulate/ReformulateLeastSquares.h"
#include "Orza/chemistry/ChemistryTexts.h"
#include "Orza/display/NumberDisplay.h"
#include "Orza/display/TextDisplay.h"
#include "Orza/document/BookDocument.h"
#include "Orza/library/BookLibrary.h"
#include "Orza/models/PaneContext.h"
#include "Orza/models/WindowModel.h"
#include "Orza/platform/AccessibleHeading.h"
#include "Orza/platform/DialogKeys.h"
#include "Orza/platform/GlazeMainApp.h"
#include "Orza/reformulate/AdjustmentSummary.h"
#include "Orza/reformulate/NudgeRules.h"
#include "Orza/widgets/AccessibleComboBox.h"
#include "Orza/widgets/ArrowStepper.h"
#include "Orza/widgets/Divider.h"
#include "Orza/widgets/IconLabel.h"
#include "Orza/widgets/LiveNumberField.h"
#include "Orza/widgets/SheetOnScreen.h"
#include "Orza/widgets/TextStyle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Orza {

namespace {

using GlazeCore::Oxide;
using Style = TextStyle::Style;

// Fixed pixel width given to the target field in makeTargetRow.
constexpr int targetFieldWidth = 70;

// Turns any std::exception from baseChemistry into an empty optional. Callers such as
// NudgeRules::currentValue and pickerGroups then receive nullopt instead of a thrown error when
// the recipe's chemistry can't be computed.
std::optional<GlazeCore::Chemistry> baseChemistryOf(const GlazeCore::Recipe& recipe, const BookLibrary& library) {
    try {
        return GlazeCore::Reformulate::baseChemistry(recipe, library);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Plain text format shows material and oxide text literally rather than parsing it as rich text.
QLabel* secondaryLabel(const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    TextStyle::makeSecondary(label);
    return label;
}

} // namespace

// Builds the parts top to bottom: title, explanation, target row, result area, buttons. The result
// area gets stretch factor 1, so it takes any spare height.
OxideNudgeSheet::OxideNudgeSheet(BookDocument& document, const GlazeCore::Uuid& recipeID, Oxide oxide, double target,
                                 Select select, QWidget* parent)
    : ReformulateSheet(document, recipeID, std::move(select), parent), m_oxide(oxide), m_target(target) {
    setWindowTitle(tr("Oxide Nudge"));
    auto* title = new QLabel(tr("Oxide Nudge"));
    TextStyle::apply(title, Style::title2, QFont::DemiBold);
    markAsHeading(title);
    auto* explanation = secondaryLabel(
        GlazeMainApp::appName() +
        tr(" changes the amounts of the materials in this recipe so that one oxide reaches the target in the unity "
           "formula, when these materials can reach it. The other oxides stay as close to their current values as "
           "these materials allow, and the amounts stay as near their current values as they can. The new base is "
           "scaled to 100. Additions are not changed and are not counted here."));
    explanation->setWordWrap(true);
    content()->addWidget(title);
    content()->addWidget(explanation);
    content()->addWidget(makeTargetRow());
    content()->addWidget(divider());
    content()->addWidget(makeResultArea(), 1);
    content()->addWidget(divider());
    content()->addWidget(makeButtons());
    // m_apply is assigned only inside makeButtons, so this call must come after the button row is
    // built.
    DialogKeys::follow(*this, *m_apply);
    // The first solve runs before focus is given, so the field already shows m_target and the
    // result is filled in when the sheet appears.
    refresh();
    // Typing a target is what the sheet is for.
    m_targetField->setFocus();
    // Selecting the whole value means the first typed digit replaces the target instead of being
    // appended to it.
    m_targetField->selectAll();
}

// make returns nullptr when the recipe is no longer in the document. The SheetFlag hands openSheet
// the model's nudgeChanged signal and lambdas to read, set and clear the model's nudge request.
OxideNudgeSheet* OxideNudgeSheet::open(const PaneContext& context, const GlazeCore::Uuid& recipeID,
                                       const NudgeRequest& request) {
    BookDocument* document = &context.document;
    WindowModel* model = &context.model;
    const auto make = [&]() -> OxideNudgeSheet* {
        const GlazeCore::Recipe* recipe = document->recipe(recipeID);
        if (!recipe) return nullptr;
        const double target = initialTarget(*recipe, document->library(), request);
        return new OxideNudgeSheet(
            *document, recipeID, request.oxide, target,
            [model](const GlazeCore::Uuid& id) { model->setSelection(SidebarItem::recipe(id)); }, &context.host);
    };
    return openSheet<OxideNudgeSheet>(context.host, make,
                                      SheetFlag<WindowModel>{model, &WindowModel::nudgeChanged,
                                                             [model] { return model->nudge().has_value(); },
                                                             [model, request] { model->setNudge(request); },
                                                             [model] { model->setNudge(std::nullopt); }});
}

// Reads the requested oxide's current value from the base chemistry, which is nullopt if it
// couldn't be computed. NudgeRules then derives the starting target from that value and
// request.direction.
double OxideNudgeSheet::initialTarget(const GlazeCore::Recipe& recipe, const BookLibrary& library,
                                      const NudgeRequest& request) {
    const double current = NudgeRules::currentValue(baseChemistryOf(recipe, library), request.oxide);
    return NudgeRules::initialTarget(current, request.direction);
}

QWidget* OxideNudgeSheet::makeTargetRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto* pickerLabel = new QLabel(tr("Oxide"));
    m_picker = new QComboBox;
    setComboBoxName(m_picker, tr("Oxide"));
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    pickerLabel->setBuddy(m_picker);
    // activated fires only on user choice, not on the setCurrentIndex calls in showPicker. So
    // refreshing the picker never re-enters setOxide.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        const QVariant data = m_picker->itemData(index);
        // The separator item carries no data, so choosing it fails isValid and changes nothing.
        if (data.isValid()) setOxide(Oxide(data.toInt()));
    });
    auto* pickerPair = new QHBoxLayout;
    pickerPair->setSpacing(6);
    pickerPair->addWidget(pickerLabel);
    pickerPair->addWidget(m_picker);
    layout->addLayout(pickerPair);

    m_now = secondaryLabel();
    m_now->setFont(TextStyle::monospacedDigits(m_now->font()));
    layout->addWidget(m_now);

    auto* targetLabel = new QLabel(tr("Target UMF"));
    m_targetField = new LiveNumberField(tr("Target UMF"), m_target, {0, 3}, false);
    m_targetField->setFixedWidth(targetFieldWidth);
    m_targetField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    targetLabel->setBuddy(m_targetField);
    // Each edit of the field goes to setTarget, which ignores a value equal to the current target.
    connect(m_targetField, &LiveNumberField::valueEdited, this, &OxideNudgeSheet::setTarget);
    m_stepper = new ArrowStepper;
    // The spoken name gives the stepper's step size formatted to two decimal places.
    m_stepper->setAccessibleName(tr("Change the target by %1").arg(formatDoublePlaces(2, NudgeRules::stepperStep)));
    m_stepper->setSteppedRange(NudgeRules::stepperMinimum, NudgeRules::stepperMaximum, NudgeRules::stepperStep);
    connect(m_stepper, &ArrowStepper::incremented, this, [this] { step(1); });
    connect(m_stepper, &ArrowStepper::decremented, this, [this] { step(-1); });
    auto* targetGroup = new QHBoxLayout;
    targetGroup->setSpacing(4);
    targetGroup->addWidget(targetLabel);
    targetGroup->addWidget(m_targetField);
    targetGroup->addWidget(m_stepper);
    layout->addLayout(targetGroup);

    m_change = secondaryLabel();
    m_change->setFont(TextStyle::monospacedDigits(m_change->font()));
    layout->addWidget(m_change);
    layout->addStretch(1);
    return row;
}

// The suggestion row starts with only a stretch. showSuggestions inserts its buttons before that
// stretch, so they line up at the leading edge.
QWidget* OxideNudgeSheet::makeResultArea() {
    m_failure = new IconLabel(Symbol::exclamationTriangle, IconLabel::Tone::primary, Style::body);
    m_suggestionNote = secondaryLabel(tr("Add one of these materials to the calculation:"));
    m_suggestionRow = new QWidget;
    auto* buttons = new QHBoxLayout(m_suggestionRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    return ReformulateSheet::makeResultArea({m_failure, m_suggestionNote, m_suggestionRow});
}

QWidget* OxideNudgeSheet::makeButtons() {
    m_copy = button(tr("Apply as Copy"),
                    tr("Add the changed recipe to the book as a new recipe. This recipe stays as it is."));
    m_apply = button(tr("Apply"), tr("Change this recipe. Edit > Undo takes it back."));
    connect(m_copy, &QPushButton::clicked, this, &ReformulateSheet::applyAsCopy);
    connect(m_apply, &QPushButton::clicked, this, &ReformulateSheet::applyInPlace);
    return makeButtonRow({m_copy, m_apply});
}

// The target resets to the new oxide's current value, so a switch starts with no change requested.
// Extras added for the previous oxide's failure are dropped. Re-picking the same oxide returns
// early and keeps both.
void OxideNudgeSheet::setOxide(Oxide oxide) {
    if (oxide == m_oxide) return;
    m_oxide = oxide;
    m_target = NudgeRules::currentValue(m_base, oxide);
    m_extras.clear();
    refresh();
}

void OxideNudgeSheet::setTarget(double target) {
    // Exact equality skips a fresh solve when the field or stepper reports the value already in
    // use.
    if (target == m_target) return;
    m_target = target;
    refresh();
}

void OxideNudgeSheet::addExtra(const std::string& materialID) {
    m_extras.push_back(materialID);
    refresh();
}

// NudgeRules::stepped gives no value at the end of its range. In that case the target stays as it
// is.
void OxideNudgeSheet::step(int direction) {
    if (const auto next = NudgeRules::stepped(m_target, direction)) setTarget(*next);
}

double OxideNudgeSheet::currentValue() const {
    return NudgeRules::currentValue(m_base, m_oxide);
}

// Is false when there is no adjustment, or when NudgeRules finds the adjusted recipe no different
// from the current one. Both apply buttons follow this.
bool OxideNudgeSheet::hasChanges() const {
    const GlazeCore::Adjustment* adjusted = adjustment();
    return adjusted && NudgeRules::hasChanges(adjusted->recipe, recipe());
}

std::optional<ReformulateSheet::Result> OxideNudgeSheet::solve(const GlazeCore::Recipe& recipe) {
    // Read once per solve: the picker, the current value and the change all come from it.
    m_base = baseChemistryOf(recipe, library());
    // The solver receives the chosen oxide, the target and any materials the user added from
    // suggestions.
    return run([&] { return GlazeCore::Reformulate::oxideNudge(recipe, m_oxide, m_target, library(), m_extras); });
}

void OxideNudgeSheet::showResult() {
    showPicker();
    showTargetRow();
    if (const GlazeCore::Adjustment* adjusted = adjustment()) {
        // Copies the oxide so the miss-text lambda holds a value rather than this.
        const Oxide nudged = m_oxide;
        summary()->setContent(recipe(), *adjusted, library(), tr("Target"),
                              [nudged](Oxide missed, double miss, const GlazeCore::Adjustment&) {
                                  return QString::fromStdString(GlazeCore::Adjustment::nudgeMissText(
                                      missed, miss, nudged, QLocale().name().toStdString()));
                              });
        showSummary(true);
    } else if (result()) {
        showFailure(std::get<Failure>(*result()));
        showSummary(false);
    }
    // Runs after either branch, so a failed or unchanged solve always leaves both apply buttons
    // disabled.
    const bool canApply = hasChanges();
    m_copy->setEnabled(canApply);
    m_apply->setEnabled(canApply);
}

void OxideNudgeSheet::showPicker() {
    // The oxides are listed as the first group, then a separator (only when the first group is
    // non-empty), then the second group.
    auto groups = NudgeRules::pickerGroups(m_base);
    // The blocker keeps clear, addItem and setCurrentIndex from sending the picker's signals.
    const QSignalBlocker quiet(m_picker);
    // Only the first group is compared. A change confined to the second group does not rebuild the
    // list.
    if (m_pickerFirst != groups.first) {
        // Rebuilt only when an oxide moves between the groups, so the open list is not disturbed by typing.
        m_pickerFirst = groups.first;
        m_picker->clear();
        for (const Oxide oxide : groups.first)
            m_picker->addItem(ChemistryTexts::formula(oxide), int(oxide));
        if (!groups.first.empty()) m_picker->insertSeparator(m_picker->count());
        for (const Oxide oxide : groups.second)
            m_picker->addItem(ChemistryTexts::formula(oxide), int(oxide));
    }
    // findData gives -1 when the oxide is not listed, which leaves the picker with no current
    // item.
    m_picker->setCurrentIndex(m_picker->findData(int(m_oxide)));
}

// Refreshes the current value, target field, step buttons and change text from m_base, m_oxide and
// m_target after each solve.
void OxideNudgeSheet::showTargetRow() {
    const double current = currentValue();
    const QString now = formatDoublePlaces(3, current);
    m_now->setText(tr("Now %1").arg(now));
    m_now->setAccessibleName(tr("Current UMF %1").arg(now));
    m_targetField->setValue(m_target);
    m_targetField->setAccessibleName(tr("Target UMF for %1").arg(spokenFormula(m_oxide)));
    // Each arrow is disabled when a step that way would leave NudgeRules' stepped range.
    m_stepper->upButton()->setEnabled(NudgeRules::stepped(m_target, 1).has_value());
    m_stepper->downButton()->setEnabled(NudgeRules::stepped(m_target, -1).has_value());
    // Read as the field shows the target, not by the digits a step leaves behind.
    m_stepper->setSteppedText(m_targetField->textOf(m_target));
    m_change->setText(tr("Change %1").arg(NudgeRules::changeText(m_target, current)));
}

// Suggestions come only from a NoSource error: up to 4 library materials that supply the missing
// oxide. Every other failure passes an empty list, which hides the note and the row.
void OxideNudgeSheet::showFailure(const Failure& failure) {
    m_failure->setText(failure.message);
    std::vector<GlazeCore::Material> suggested;
    if (failure.error)
        if (const auto* noSource = std::get_if<GlazeCore::ReformulateError::NoSource>(&failure.error->value()))
            suggested = GlazeCore::Reformulate::sourceMaterials(noSource->oxide, library(), 4);
    showSuggestions(suggested);
}

// Buttons are rebuilt only when the list of material ids differs from the last one. A repeated
// failure keeps its existing buttons.
void OxideNudgeSheet::showSuggestions(const std::vector<GlazeCore::Material>& materials) {
    std::vector<std::string> ids;
    for (const GlazeCore::Material& material : materials)
        ids.push_back(material.id);
    if (ids != m_suggestedIDs) {
        m_suggestedIDs = ids;
        for (QPushButton* old : m_suggestions) {
            // Later: the press that brought this here may come from one of them.
            old->hide();
            // Deleting at once could destroy the button whose click handler is still running.
            // Hiding it now removes it from view straight away.
            old->deleteLater();
        }
        m_suggestions.clear();
        auto* row = static_cast<QHBoxLayout*>(m_suggestionRow->layout());
        for (const GlazeCore::Material& material : materials) {
            auto* add = button(tr("Add %1").arg(shownText(material.name)));
            connect(add, &QPushButton::clicked, this, [this, id = material.id] { addExtra(id); });
            // count() - 1 places each button before the trailing stretch, in the order the
            // materials came.
            row->insertWidget(row->count() - 1, add);
            m_suggestions.push_back(add);
        }
    }
    m_suggestionNote->setVisible(!materials.empty());
    m_suggestionRow->setVisible(!materials.empty());
}

// Returns a copy of the current button pointers.
std::vector<QPushButton*> OxideNudgeSheet::suggestionButtons() const {
    return m_suggestions;
}

// The suffix for a copied recipe is built from the oxide and target in use when the copy is
// applied.
QString OxideNudgeSheet::copySuffix() const {
    return NudgeRules::copySuffix(m_oxide, m_target);
}

QString OxideNudgeSheet::inPlaceStepName() const {
    return tr("Oxide Nudge");
}

QString OxideNudgeSheet::copyStepName() const {
    return tr("Oxide Nudge as Copy");
}

} // namespace Orza
