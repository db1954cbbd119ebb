/*
 * Builds an editor for one custom material as a scroll area holding a centred column: the
 * material's name, id, loss on ignition and source, a banner of rule problems, one percent field
 * per oxide, and a line with the analysis total. Each edit goes to the document as a set call
 * keyed by the material's id, and nothing is written into the fields directly. The document's
 * signals bring the change back through materialChanged or refresh, which re-show the fields.
 * showAnalysis ends in showChecks, which rebuilds the banner and the total from the same material.
 * The material is looked up by id on every call, so the editor keeps working after rows move or
 * the material goes.
 */
#include "Orza/materials/CustomMaterialEditor.h"

#include "GlazeCore/library/MaterialRules.h"
#include "GlazeCore/text/OxideText.h"
#include "GlazeCore/text/UnicodeText.h"
#include "Orza/actions/DocumentFieldKeys.h"
#include "Orza/display/NumberDisplay.h"
#include "Orza/display/TextDisplay.h"
#include "Orza/document/BookDocument.h"
#include "Orza/materials/MaterialsStyle.h"
#include "Orza/materials/PercentField.h"
#include "Orza/widgets/AccessibleOneElement.h"
#include "Orza/widgets/AlertSymbol.h"
#include "Orza/widgets/OneLineText.h"
#include "Orza/widgets/ShownTextKeys.h"
#include "Orza/widgets/TextStyle.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace Orza {

namespace {

/// Wide enough for every row of the form; wider panes centre it rather than stretch it.
constexpr int formMaximumWidth = 640;
constexpr double totalTolerance = 1.0;

QGroupBox* section(const QString& header) {
    auto* box = new QGroupBox(header);
    box->setFlat(false);
    return box;
}

// Fields widen with the box and labels stay beside them, so every row keeps one line within the
// form's width.
QFormLayout* formOf(QWidget* section) {
    auto* form = new QFormLayout(section);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return form;
}

// Plain text, so that a material's name or a rule's message is shown as typed and never taken as
// markup; it wraps rather than widening the form.
QLabel* captionLabel(QWidget* owner) {
    auto* label = new QLabel;
    label->setFont(MaterialsStyle::captionFont(owner->font()));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

/// Sets a field's text only when it reads differently, so the cursor of a field being typed in stays put.
/// A field not being typed in shows the start of a long text.
void showText(QLineEdit* field, const QString& text) {
    if (field->text() == text) return;
    field->setText(text);
    if (!field->hasFocus()) field->setCursorPosition(0);
}

} // namespace

// Builds the sections top to bottom: material, banner, analysis, total. It fills them with
// refresh() before any signal is connected, so the first view shows the book as it is.
CustomMaterialEditor::CustomMaterialEditor(BookDocument& document, ActionRegistry& actions, std::string materialID,
                                           bool inUse, QWidget* parent)
    : QScrollArea(parent), m_document(document), m_actions(actions), m_id(std::move(materialID)), m_inUse(inUse) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // It only scrolls: the controls inside take the keyboard focus, the area does not.
    setFocusPolicy(Qt::NoFocus);

    auto* form = new QWidget;
    form->setMaximumWidth(formMaximumWidth);
    auto* column = new QVBoxLayout(form);
    column->setSpacing(14);
    column->addWidget(makeMaterialSection());
    column->addWidget(makeBanner());
    column->addWidget(makeAnalysisSection());
    column->addWidget(makeTotalLine());
    column->addStretch(1);

    auto* page = new QWidget;
    auto* centred = new QHBoxLayout(page);
    centred->setContentsMargins(8, 8, 8, 8);
    centred->addWidget(form);
    setWidget(page);

    refresh();
    connect(&document, &BookDocument::materialChanged, this, &CustomMaterialEditor::materialChanged);
    // An insert, a remove or a reset can move this material to another row or take it away, so
    // these redraw everything through the id rather than trust a row.
    for (const auto signal : {&BookDocument::materialsInserted, &BookDocument::materialsRemoved})
        connect(&document, signal, this, &CustomMaterialEditor::refresh);
    connect(&document, &BookDocument::reset, this, &CustomMaterialEditor::refresh);
}

// Returns a copy of the material found by id. When the book no longer has it, it returns a
// material holding only the id, so every field shows empty or zero instead of failing.
GlazeCore::Material CustomMaterialEditor::material() const {
    if (const auto index = m_document.materialIndex(m_id)) return m_document.book().customMaterials[*index];
    GlazeCore::Material standIn;
    standIn.id = m_id;
    return standIn;
}

QWidget* CustomMaterialEditor::makeMaterialSection() {
    auto* box = section(tr("Material"));
    QFormLayout* form = formOf(box);

    m_name = new QLineEdit;
    OneLineText::keepWhole(m_name);
    // Keys that would erase text the field does not show are handled here, and the result is
    // written as the whole name.
    eraseHiddenByKeys(m_name, m_nameEdit,
                      [this](const std::string& whole) { m_document.setMaterialName(m_id, whole); });
    m_name->setAccessibleName(tr("Name"));
    DocumentFieldKeys::attach(m_name, m_document, m_actions);
    // The field may show only part of a long name; m_nameEdit turns the typed text and the cursor
    // back into the whole name before the document gets it.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_document.setMaterialName(m_id, m_nameEdit.edit(text, m_name->cursorPosition()));
    });
    form->addRow(tr("Name"), m_name);

    // Selectable text that cannot be changed; a field rather than a label, so that a long id scrolls
    // within the form's width instead of widening it.
    m_idField = new QLineEdit(shownText(m_id));
    m_idField->setReadOnly(true);
    m_idField->setFrame(false);
    m_idField->setCursorPosition(0);
    QPalette plain = m_idField->palette();
    plain.setColor(QPalette::Base, Qt::transparent);
    m_idField->setPalette(plain);
    m_idField->setAccessibleName(tr("Id"));
    // Selectable with the pointer, but Tab passes it by: there is nothing to type in it.
    m_idField->setFocusPolicy(Qt::ClickFocus);
    form->addRow(tr("Id"), m_idField);

    // Up to two decimals for LOI and no spoken name, so the row's title is what is read out; its
    // value comes later from showAnalysis.
    m_loi = makePercentField(tr("Loss on ignition (%)"), 0, 2, std::nullopt);
    connect(m_loi, &PercentField::valueEdited, this, [this](double value) { m_document.setMaterialLoi(m_id, value); });
    form->addRow(tr("Loss on ignition (%)"), m_loi);

    m_source = new QLineEdit;
    OneLineText::keepWhole(m_source);
    eraseHiddenByKeys(m_source, m_sourceEdit,
                      [this](const std::string& whole) { m_document.setMaterialSource(m_id, whole); });
    m_source->setPlaceholderText(tr("Data sheet, supplier or lab analysis"));
    m_source->setAccessibleName(tr("Source"));
    DocumentFieldKeys::attach(m_source, m_document, m_actions);
    connect(m_source, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_document.setMaterialSource(m_id, m_sourceEdit.edit(text, m_source->cursorPosition()));
    });
    form->addRow(tr("Source"), m_source);

    // Shown only while the material is in use; setInUse switches it later.
    m_inUseNote = captionLabel(this);
    m_inUseNote->setText(tr("Recipes in this book use this material. Changes update their chemistry."));
    MaterialsStyle::makeSecondary(m_inUseNote);
    form->addRow(m_inUseNote);
    // Only once it has a parent: shown before, it would flash up as a window of its own.
    m_inUseNote->setVisible(m_inUse);
    return box;
}

// Used both as the banner's visible headline and as the first line of its accessible name in
// showChecks, so the two always read the same.
QString CustomMaterialEditor::bannerHeadline() {
    return tr("This analysis is not valid. The chemistry leaves this material out until you correct it.");
}

// Starts hidden; showChecks fills m_issues and shows the banner only when the rules report at
// least one problem.
QWidget* CustomMaterialEditor::makeBanner() {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    m_banner = frame;
    auto* stack = new QVBoxLayout(m_banner);
    stack->setSpacing(4);

    const QString headline = bannerHeadline();
    // In the alert colour of the scheme, as the headline beside it.
    auto* icon = new AlertSymbol(Symbol::exclamationOctagon);
    auto* text = new QLabel(headline);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    TextStyle::makeAlert(text);
    auto* label = new QHBoxLayout;
    label->setSpacing(6);
    label->addWidget(icon, 0, Qt::AlignTop);
    label->addWidget(text, 1);
    stack->addLayout(label);

    m_issues = new QVBoxLayout;
    m_issues->setSpacing(4);
    stack->addLayout(m_issues);
    m_banner->setAccessibleName(headline);
    // Read as one text: its name holds the headline and every problem under it.
    readAsOneElement(m_banner);
    m_banner->hide();
    return m_banner;
}

// One field per oxide, in the order of allCases. Each is stored at the oxide's index, which
// oxideField and showAnalysis use to find it again, and allows up to three decimals.
QWidget* CustomMaterialEditor::makeAnalysisSection() {
    auto* box = section(tr("Oxide analysis (weight %)"));
    QFormLayout* form = formOf(box);
    for (const GlazeCore::Oxide oxide : GlazeCore::OxideNames::allCases()) {
        const QString formula = QString::fromStdString(GlazeCore::OxideText::formula(oxide));
        PercentField* field = makePercentField(formula, 0, 3, spokenFormula(oxide) + tr(" weight percent"));
        connect(field, &PercentField::valueEdited, this,
                [this, oxide](double value) { setOxidePercent(oxide, value); });
        m_oxides[GlazeCore::OxideNames::index(oxide)] = field;
        form->addRow(formula, field);
    }
    return box;
}

QWidget* CustomMaterialEditor::makeTotalLine() {
    m_totalLine = new QWidget;
    auto* row = new QHBoxLayout(m_totalLine);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    m_totalIcon = new QLabel;
    m_total = captionLabel(this);
    row->addWidget(m_totalIcon, 0, Qt::AlignVCenter);
    row->addWidget(m_total, 1, Qt::AlignVCenter);
    readAsOneElement(m_totalLine);
    return m_totalLine;
}

// Decimals may range from none up to maximumDigits. The document's keys are attached to the inner
// line edit, as they are for the text fields.
PercentField* CustomMaterialEditor::makePercentField(const QString& title, double value, int maximumDigits,
                                                     const std::optional<QString>& spokenName) {
    auto* field = new PercentField(title, value, {0, maximumDigits}, spokenName);
    DocumentFieldKeys::attach(field->lineEdit(), m_document, m_actions);
    return field;
}

PercentField* CustomMaterialEditor::oxideField(GlazeCore::Oxide oxide) const {
    return m_oxides[GlazeCore::OxideNames::index(oxide)];
}

void CustomMaterialEditor::setInUse(bool inUse) {
    m_inUse = inUse;
    m_inUseNote->setVisible(inUse);
}

double CustomMaterialEditor::analysisTotal() const {
    const GlazeCore::Material current = material();
    double total = current.loi;
    for (const auto& [oxide, value] : current.analysis)
        total += value;
    return total;
}

// Gives 0 both for an oxide the analysis leaves out and for a material no longer in the book.
double CustomMaterialEditor::oxidePercent(GlazeCore::Oxide oxide) const {
    const auto index = m_document.materialIndex(m_id);
    if (!index) return 0;
    const GlazeCore::Analysis& analysis = m_document.book().customMaterials[*index].analysis;
    const auto found = analysis.find(oxide);
    return found == analysis.end() ? 0 : found->second;
}

void CustomMaterialEditor::setOxidePercent(GlazeCore::Oxide oxide, double value) {
    // The analysis never keeps 0 or less: such a value takes the oxide out. The document writes nothing
    // when the book holds this already, or when the material has gone.
    const bool present = value > 0;
    m_document.setMaterialOxide(m_id, oxide, present ? std::optional<double>(value) : std::nullopt);
}

// `row` indexes the book's custom materials. A row out of range, or one whose id is not
// canonically equal to this editor's, is ignored, so the signals of other materials leave these
// fields alone.
void CustomMaterialEditor::materialChanged(int row, MaterialField field) {
    const auto& materials = m_document.book().customMaterials;
    if (row < 0 || std::size_t(row) >= materials.size()) return;
    if (!GlazeCore::UnicodeText::canonicallyEqual(materials[std::size_t(row)].id, m_id)) return;
    const GlazeCore::Material& current = materials[std::size_t(row)];
    switch (field) {
    case MaterialField::name:
        showName(current);
        break;
    case MaterialField::source:
        showSource(current);
        break;
    // LOI and the oxides both feed the total, so a change to either redraws the whole analysis and
    // its checks.
    case MaterialField::analysis:
    case MaterialField::loi:
        showAnalysis(current);
        break;
    }
}

void CustomMaterialEditor::refresh() {
    const GlazeCore::Material current = material();
    showName(current);
    showSource(current);
    showAnalysis(current);
}

// When m_nameEdit says the field already shows this name, nothing is set, so text being typed and
// its cursor stay as they are.
void CustomMaterialEditor::showName(const GlazeCore::Material& current) {
    // A very long name shows its ends; typing edits the whole name.
    if (!m_nameEdit.showing(current.name, m_name->text())) showText(m_name, m_nameEdit.show(current.name));
}

void CustomMaterialEditor::showSource(const GlazeCore::Material& current) {
    if (!m_sourceEdit.showing(current.source, m_source->text())) showText(m_source, m_sourceEdit.show(current.source));
}

// Every oxide field is set, an oxide absent from the analysis to 0, so a field never keeps a value
// the material has lost.
void CustomMaterialEditor::showAnalysis(const GlazeCore::Material& current) {
    m_loi->setValue(current.loi);
    for (const GlazeCore::Oxide oxide : GlazeCore::OxideNames::allCases()) {
        const auto found = current.analysis.find(oxide);
        oxideField(oxide)->setValue(found == current.analysis.end() ? 0 : found->second);
    }
    showChecks(current);
}

// Asks the rules for problems worded for the current locale name, then throws away the previous
// problem labels and their layout items before adding the new ones.
void CustomMaterialEditor::showChecks(const GlazeCore::Material& current) {
    const std::string locale = QLocale().name().toStdString();
    const auto issues = GlazeCore::MaterialRules::issues(current);
    while (QLayoutItem* item = m_issues->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The banner's accessible name is the headline followed by each problem, one per line, in the
    // order the rules gave them.
    QStringList spoken{bannerHeadline()};
    for (const auto& issue : issues) {
        auto* line = captionLabel(this);
        line->setText(QString::fromStdString(issue.message(locale)));
        TextStyle::makeAlert(line);
        m_issues->addWidget(line);
        spoken << line->text();
    }
    m_banner->setAccessibleName(spoken.join(QLatin1Char('\n')));
    m_banner->setVisible(!issues.empty());

    // The total is recomputed from `current` rather than from the book, so it matches the values
    // just shown.
    double total = current.loi;
    for (const auto& [oxide, value] : current.analysis)
        total += value;
    // A total that is not a number is not about 100 either.
    m_totalRight = std::abs(total - 100) <= totalTolerance;
    const QString number = formatDoublePlaces(2, total);
    m_total->setText(m_totalRight ? tr("Oxides + LOI = %1 %").arg(number)
                                  : tr("Oxides + LOI = %1 % (expected about 100 %)").arg(number));
    m_totalIcon->setPixmap(MaterialsStyle::symbol(m_totalRight ? QStringLiteral("checkmark.circle")
                                                               : QStringLiteral("exclamationmark.triangle"))
                               .pixmap(QSize(14, 14)));
    m_totalLine->setAccessibleName(m_total->text());
}

// Reads the problem lines back from the banner in their order, skipping any layout item that is
// not a label.
QStringList CustomMaterialEditor::issueTexts() const {
    QStringList texts;
    for (int i = 0; i < m_issues->count(); ++i)
        if (auto* label = qobject_cast<QLabel*>(m_issues->itemAt(i)->widget())) texts << label->text();
    return texts;
}

QString CustomMaterialEditor::totalText() const {
    return m_total->text();
}

} // namespace Orza
