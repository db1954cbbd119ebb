/*
 * Shows the book's materials in two stacked panes: the read-only library materials in a table
 * beside an analysis view, and the document's custom materials in a list beside an editor. A
 * segmented picker in the top row switches panes through setScope, and the search field filters
 * both models through applyQuery. Each pane's selection is held as a material id, not a row. The
 * show*Selection methods push that id onto the view with m_syncing set, so the view's
 * selectionChanged handlers ignore the echo, while the *RowChosen handlers turn a user's choice
 * into an id and rebuild the detail. Document signals keep the custom selection, editor, foot
 * buttons and in-use flag current; connectDocument must run after the custom model exists.
 */
#include "Orza/materials/MaterialsPage.h"

#include "GlazeCore/text/UnicodeText.h"
#include "Orza/document/BookDocument.h"
#include "Orza/library/BookLibrary.h"
#include "Orza/materials/BundledMaterialsModel.h"
#include "Orza/materials/CustomMaterialDelegate.h"
#include "Orza/materials/CustomMaterialEditor.h"
#include "Orza/materials/CustomMaterialsModel.h"
#include "Orza/materials/MaterialAnalysisView.h"
#include "Orza/platform/FocusRing.h"
#include "Orza/resources/Resources.h"
#include "Orza/widgets/AccessibleHidden.h"
#include "Orza/widgets/ContentUnavailableView.h"
#include "Orza/widgets/Divider.h"
#include "Orza/widgets/FocusReportingView.h"
#include "Orza/widgets/ListDetailSplit.h"
#include "Orza/widgets/ListFootButtons.h"
#include "Orza/widgets/OneLineText.h"
#include "Orza/widgets/SearchClearButton.h"
#include "Orza/widgets/SegmentedPicker.h"
#include "Orza/widgets/ThemedIcon.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Orza {

namespace {

// Widths in pixels. The table, the list and each detail pane get a minimum, and ListDetailSplit
// gets an ideal width for the pane it holds steady.
constexpr int tableMinimumWidth = 360;
constexpr int nameColumnMinimumWidth = 180;
constexpr int bundledDetailMinimumWidth = 300;
constexpr int bundledDetailIdealWidth = 380;
constexpr int bundledDetailMaximumWidth = 460;
constexpr int listMinimumWidth = 240;
constexpr int listIdealWidth = 280;
constexpr int listMaximumWidth = 340;
constexpr int customDetailMinimumWidth = 380;
constexpr int scopePickerMaximumWidth = 240;

/// The shared empty state, its description wrapped to fit a pane narrower than the view's usual width.
ContentUnavailableView* emptyState(const QString& title, const QString& description, int width) {
    auto* view = new ContentUnavailableView(QStringLiteral("shippingbox"), title, description);
    // Callers pass their pane's minimum less 40, e.g. 300 - 40 = 260 for the bundled pane, so the
    // text wraps inside the narrowest pane.
    view->setDescriptionWidth(width);
    return view;
}

// One half of the scope picker: a checkable text-only button that expands horizontally, so the two
// segments share the picker's width of at most 240.
QToolButton* segment(const QString& title) {
    auto* button = new QToolButton;
    button->setText(title);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

// Any scope other than bundled is titled Custom.
QString MaterialsPage::scopeTitle(Scope scope) {
    return scope == Scope::bundled ? tr("Bundled") : tr("Custom");
}

MaterialsPage::MaterialsPage(BookDocument& document, ActionRegistry& actions, QWidget* parent)
    : QWidget(parent), m_document(document), m_actions(actions) {
    setWindowTitle(tr("Materials"));
    setAccessibleName(tr("Materials"));
    m_panes = new QStackedWidget;
    m_panes->addWidget(makeBundledPane());
    m_panes->addWidget(makeCustomPane());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeTopRow());
    column->addWidget(hairline());
    column->addWidget(m_panes, 1);

    // The panes, and so both models and views, must exist before document signals reach the
    // handlers that use them.
    connectDocument();
    // The update calls below build the first detail widgets and set the foot buttons' states.
    // showCustomSelection also decides whether the empty note shows for the loaded book.
    setScope(Scope::bundled);
    showCustomSelection();
    updateBundledDetail();
    updateCustomDetail();
    updateCustomFoot();
}

MaterialsPage::~MaterialsPage() = default;

QWidget* MaterialsPage::makeTopRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 10, 12, 10);

    auto* picker = new QWidget;
    picker->setAccessibleName(tr("Material list"));
    picker->setMaximumWidth(scopePickerMaximumWidth);
    auto* segments = new QHBoxLayout(picker);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    m_bundledButton = segment(scopeTitle(Scope::bundled));
    m_customButton = segment(scopeTitle(Scope::custom));
    // Exclusive grouping lets only one segment stay checked. The clicked signal fires only on user
    // presses, so the setChecked calls inside setScope cannot loop back into it.
    auto* group = new QButtonGroup(picker);
    group->setExclusive(true);
    for (QAbstractButton* button : {m_bundledButton, m_customButton}) {
        group->addButton(button);
        segments->addWidget(button);
    }
    makeSegmentedPicker(picker, group);
    connect(m_bundledButton, &QAbstractButton::clicked, this, [this] { setScope(Scope::bundled); });
    connect(m_customButton, &QAbstractButton::clicked, this, [this] { setScope(Scope::custom); });
    layout->addWidget(picker, 1, Qt::AlignLeft);

    m_search = new QLineEdit;
    OneLineText::keepWhole(m_search);
    m_search->setPlaceholderText(tr("Search materials"));
    m_search->setAccessibleName(tr("Search materials"));
    enableSearchClearButton(m_search);
    ensureResources();
    QAction* glass =
        m_search->addAction(ThemedIcon::symbol(QStringLiteral("magnifyingglass")), QLineEdit::LeadingPosition);
    // The glass only marks a search field; a reader would meet it as a button with no name.
    for (QObject* shown : glass->associatedObjects())
        if (auto* button = qobject_cast<QToolButton*>(shown)) hideFromAccessibility(button);
    // The picker and the search each take stretch 1 but align to opposite ends, so the row keeps
    // them apart at any width.
    m_search->setMinimumWidth(160);
    m_search->setMaximumWidth(260);
    // textChanged fires on every keystroke and on setQuery, so a query set in code filters the
    // panes too.
    connect(m_search, &QLineEdit::textChanged, this, &MaterialsPage::applyQuery);
    layout->addWidget(m_search, 1, Qt::AlignRight);
    return row;
}

QWidget* MaterialsPage::makeBundledPane() {
    // The model lists the same library vector that selectedBundled searches by id.
    m_bundledModel = new BundledMaterialsModel(BookLibrary::bundledMaterials().materials, this);
    m_table = new FocusReportingView<QTableView>;
    m_table->setModel(m_bundledModel);
    m_table->setAccessibleName(tr("Bundled materials"));
    // A search that matches nothing leaves no row to show the focus on.
    FocusRing::attachWhileEmpty(m_table);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setTextElideMode(Qt::ElideMiddle);
    // A list of rows to choose from: Tab leaves it for the next control, the arrows move the selection.
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->verticalHeader()->hide();
    // Rows are the font height plus 8 pixels of padding.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    QHeaderView* header = m_table->horizontalHeader();
    header->setHighlightSections(false);
    header->setMinimumSectionSize(40);
    header->setSectionResizeMode(BundledMaterialsModel::name, QHeaderView::Stretch);
    header->setSectionResizeMode(BundledMaterialsModel::loi, QHeaderView::Fixed);
    // The LOI column takes its header's size hint clamped to 55–70: a hint of 48 gives 55 and a
    // hint of 90 gives 70. With 70, the name column needs 180 + 70 = 250, so the table's minimum
    // stays 360.
    const int loiWidth = std::clamp(header->sectionSizeHint(BundledMaterialsModel::loi), 55, 70);
    header->resizeSection(BundledMaterialsModel::loi, loiWidth);
    m_table->setMinimumWidth(std::max(tableMinimumWidth, nameColumnMinimumWidth + loiWidth));
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu appears only over a row. It holds a copy of that row's material, so the action
    // still works if filtering shifts the rows while the menu is open. WA_DeleteOnClose frees the
    // menu once it closes.
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = m_table->indexAt(at);
        if (!index.isValid()) return;
        const GlazeCore::Material material = m_bundledModel->materialAt(index.row());
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        connect(menu->addAction(tr("Duplicate as Custom Material")), &QAction::triggered, this,
                [this, material] { duplicateAsCustom(material); });
        menu->popup(m_table->viewport()->mapToGlobal(at));
    });
    // Routed through bundledRowChosen, which ignores selection changes made while m_syncing is
    // set.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MaterialsPage::bundledRowChosen);

    m_duplicate = new QPushButton(tr("Duplicate as Custom Material"));
    // Acts on the stored id rather than the table's current row, and does nothing if that id
    // matches no bundled material.
    connect(m_duplicate, &QPushButton::clicked, this, [this] {
        if (const GlazeCore::Material* material = selectedBundled()) duplicateAsCustom(*material);
    });
    // The row keeps its height while the button is hidden, so the table does not jump.
    QSizePolicy keep = m_duplicate->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_duplicate->setSizePolicy(keep);
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(12, 8, 12, 8);
    foot->addWidget(m_duplicate);
    foot->addStretch(1);

    auto* tableColumn = new QWidget;
    auto* columnLayout = new QVBoxLayout(tableColumn);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addWidget(m_table, 1);
    columnLayout->addWidget(hairline());
    columnLayout->addLayout(foot);

    // m_bundledHolder is the layout that replaceDetail later fills and empties.
    QWidget* detail = ListDetailSplit::detailColumn(bundledDetailMinimumWidth, m_bundledHolder);
    detail->setMaximumWidth(bundledDetailMaximumWidth);
    // The detail gives way first.
    return ListDetailSplit::make(tableColumn, detail, ListDetailSplit::Steady::detail, bundledDetailIdealWidth);
}

QWidget* MaterialsPage::makeCustomPane() {
    // The list column keeps its width, so the detail (at least 380 wide) absorbs resizing.
    QWidget* detail = ListDetailSplit::detailColumn(customDetailMinimumWidth, m_customHolder);
    return ListDetailSplit::make(makeCustomListColumn(), detail, ListDetailSplit::Steady::list, listIdealWidth);
}

QWidget* MaterialsPage::makeCustomListColumn() {
    // This model is built from the document, so it is the view the document's material signals
    // reshape.
    m_customModel = new CustomMaterialsModel(m_document, this);
    // Rows coming and going (a rename in or out of the search, an undo) move the view's selection; that is
    // not the user choosing. Held before the view hears of the change (so connected before it), and the
    // selection follows the id again once the rows stand (connected after it, below).
    const auto holdSelection = [this] { m_syncing = true; };
    connect(m_customModel, &QAbstractItemModel::rowsAboutToBeInserted, this, holdSelection);
    connect(m_customModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, holdSelection);
    connect(m_customModel, &QAbstractItemModel::modelAboutToBeReset, this, holdSelection);
    m_list = new FocusReportingView<QListView>;
    m_list->setModel(m_customModel);
    // Parented to the list, so the delegate is destroyed with it.
    m_list->setItemDelegate(new CustomMaterialDelegate(m_list));
    m_list->setAccessibleName(tr("Custom materials"));
    FocusRing::attachWhileEmpty(m_list);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MaterialsPage::customRowChosen);
    // Clears the hold and reselects by id. If the id's row is filtered out, the view's selection
    // clears but m_customSelection is kept, so the editor stays.
    const auto restoreSelection = [this] {
        m_syncing = false;
        showCustomSelection();
    };
    connect(m_customModel, &QAbstractItemModel::rowsInserted, this, restoreSelection);
    connect(m_customModel, &QAbstractItemModel::rowsRemoved, this, restoreSelection);
    connect(m_customModel, &QAbstractItemModel::modelReset, this, restoreSelection);

    // The list's own delete command, and the same in its context menu.
    auto* remove = new QAction(tr("Delete Material"), m_list);
    // WidgetShortcut makes Delete and Backspace act only while the list has focus, so editing a
    // field in the editor cannot delete the material.
    remove->setShortcuts({QKeySequence::Delete, QKeySequence(Qt::Key_Backspace)});
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, &MaterialsPage::deleteSelectedMaterial);
    m_list->addAction(remove);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this, remove](const QPoint& at) {
        // No menu over empty space, or when no material id is selected.
        if (!m_list->indexAt(at).isValid() || !m_customSelection) return;
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(remove);
        menu->popup(m_list->viewport()->mapToGlobal(at));
    });

    // Drawn over the viewport and resized in eventFilter. It passes clicks through to the list.
    m_emptyNote = new QLabel(tr("No custom materials"), m_list->viewport());
    m_emptyNote->setAlignment(Qt::AlignCenter);
    m_emptyNote->setForegroundRole(QPalette::PlaceholderText);
    m_emptyNote->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_list->viewport()->installEventFilter(this);

    // The foot buttons' enabled states are set by updateCustomFoot, not here.
    m_foot = new ListFootButtons(tr("Add Material"), tr("Delete Material"));
    m_foot->setList(m_list);
    connect(m_foot, &ListFootButtons::addRequested, this, &MaterialsPage::addMaterial);
    connect(m_foot, &ListFootButtons::removeRequested, this, &MaterialsPage::deleteSelectedMaterial);

    auto* column = new QWidget;
    column->setMinimumWidth(listMinimumWidth);
    column->setMaximumWidth(listMaximumWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list, 1);
    layout->addWidget(hairline());
    layout->addWidget(m_foot);
    return column;
}

void MaterialsPage::connectDocument() {
    // The list model heard these first (it was made first), so its rows are current here.
    for (const auto signal : {&BookDocument::materialsInserted, &BookDocument::materialsRemoved}) {
        connect(&m_document, signal, this, [this] {
            showCustomSelection();
            updateCustomDetail();
            updateCustomFoot();
        });
    }
    // A reset may replace recipes as well as materials, so the shown editor's in-use flag is
    // refreshed along with the selection.
    connect(&m_document, &BookDocument::reset, this, [this] {
        showCustomSelection();
        updateCustomDetail();
        updateInUse();
        updateCustomFoot();
    });
    // Of the line edits, only a change of material id can change whether a material is used.
    connect(&m_document, &BookDocument::lineChanged, this, [this](const GlazeCore::Uuid&, int, LineField field) {
        if (field == LineField::materialID) updateInUse();
    });
    // Adding or removing lines or recipes can add or drop the last use of the shown material.
    for (const auto signal : {&BookDocument::linesInserted, &BookDocument::linesRemoved})
        connect(&m_document, signal, this, &MaterialsPage::updateInUse);
    connect(&m_document, &BookDocument::linesReset, this, &MaterialsPage::updateInUse);
    for (const auto signal : {&BookDocument::recipesInserted, &BookDocument::recipesRemoved})
        connect(&m_document, signal, this, &MaterialsPage::updateInUse);
}

// Keeps the empty note covering the whole viewport at any size. The event is always passed on,
// never consumed.
bool MaterialsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        m_emptyNote->setGeometry(m_list->viewport()->rect());
    return QWidget::eventFilter(watched, event);
}

// --- State -----------------------------------------------------------------------------------------------------

void MaterialsPage::setScope(Scope scope) {
    // Only switches panes. Each pane keeps its own selection and detail, and the search applies to
    // both.
    m_scope = scope;
    m_panes->setCurrentIndex(scope == Scope::bundled ? 0 : 1);
    m_bundledButton->setChecked(scope == Scope::bundled);
    m_customButton->setChecked(scope == Scope::custom);
}

QString MaterialsPage::query() const {
    return m_search->text();
}

void MaterialsPage::setQuery(const QString& query) {
    m_search->setText(query);
}

// Filtering moves rows, so both selections are put back by id. An id whose material is filtered
// out stays selected and its detail stays shown.
void MaterialsPage::applyQuery() {
    const MaterialFilter filter(m_search->text());
    m_bundledModel->setFilter(filter);
    m_customModel->setFilter(filter);
    showBundledSelection();
    showCustomSelection();
}

// Selection set in code: the view follows first under the sync guard, then the detail is rebuilt.
void MaterialsPage::selectBundled(const std::optional<std::string>& id) {
    m_bundledSelection = id;
    showBundledSelection();
    updateBundledDetail();
}

void MaterialsPage::selectCustom(const std::optional<std::string>& id) {
    m_customSelection = id;
    showCustomSelection();
    updateCustomDetail();
    updateCustomFoot();
}

// Null while the custom pane shows its empty state.
CustomMaterialEditor* MaterialsPage::editor() const {
    return qobject_cast<CustomMaterialEditor*>(m_customDetail);
}

// Null when no id is held or no bundled material matches it. Ids are compared in Unicode canonical
// form, not byte by byte.
const GlazeCore::Material* MaterialsPage::selectedBundled() const {
    if (!m_bundledSelection) return nullptr;
    for (const GlazeCore::Material& material : BookLibrary::bundledMaterials().materials)
        if (GlazeCore::UnicodeText::canonicallyEqual(material.id, *m_bundledSelection)) return &material;
    return nullptr;
}

// --- Views following the state ---------------------------------------------------------------------------------

void MaterialsPage::showBundledSelection() {
    // rowOf gives no row when the material is filtered out; the table is then cleared, but the id
    // is kept.
    const auto row = m_bundledSelection ? m_bundledModel->rowOf(*m_bundledSelection) : std::nullopt;
    // selectRow and clearSelection emit selectionChanged synchronously; without the flag,
    // bundledRowChosen would overwrite the id from the view.
    m_syncing = true;
    if (row) {
        m_table->selectRow(*row);
        m_table->scrollTo(m_bundledModel->index(*row, 0));
    } else {
        m_table->clearSelection();
    }
    m_syncing = false;
}

void MaterialsPage::showCustomSelection() {
    const auto row = m_customSelection ? m_customModel->rowOf(*m_customSelection) : std::nullopt;
    m_syncing = true;
    if (row) {
        const QModelIndex index = m_customModel->index(*row);
        // Moves the current index as well as the selection, so arrow keys continue from the
        // selected material.
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_list->scrollTo(index);
    } else {
        m_list->clearSelection();
    }
    m_syncing = false;
    // The note shows only when the book has no custom materials at all, not when a search hides
    // every row.
    m_emptyNote->setVisible(m_document.book().customMaterials.empty());
}

void MaterialsPage::bundledRowChosen() {
    if (m_syncing) return;
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // Single selection, so the first selected row is the only one. No selection, e.g. after a
    // click below the last row, clears the id.
    m_bundledSelection =
        rows.isEmpty() ? std::nullopt : std::optional(m_bundledModel->materialAt(rows.first().row()).id);
    updateBundledDetail();
}

void MaterialsPage::customRowChosen() {
    if (m_syncing) return;
    const QModelIndexList rows = m_list->selectionModel()->selectedIndexes();
    m_customSelection = rows.isEmpty() ? std::nullopt : std::optional(m_customModel->idAt(rows.first().row()));
    updateCustomDetail();
    updateCustomFoot();
}

void MaterialsPage::replaceDetail(QVBoxLayout* holder, QWidget*& detail, QWidget* replacement) {
    // Focus is read before the old detail is hidden, because hiding it moves focus elsewhere.
    QWidget* focus = QApplication::focusWidget();
    const bool hadFocus = detail && focus && detail->isAncestorOf(focus);
    if (detail) {
        detail->hide();
        // Deletion waits for the event loop, so an old detail whose own signal led here is not
        // destroyed while its code still runs. Hiding it first keeps it from showing beside its
        // replacement.
        detail->deleteLater();
    }
    // detail is a reference to the pane's member, so the member now names the replacement.
    detail = replacement;
    holder->addWidget(replacement);
    // The field being typed in has gone with its material; the list keeps the keyboard.
    if (hadFocus) (holder == m_customHolder ? static_cast<QWidget*>(m_list) : m_table)->setFocus();
}

void MaterialsPage::updateBundledDetail() {
    const GlazeCore::Material* material = selectedBundled();
    // The button shows only with a selection and is enabled only while the document accepts
    // another material.
    m_duplicate->setVisible(material != nullptr);
    m_duplicate->setEnabled(m_document.canAddMaterial());
    if (!material) {
        replaceDetail(m_bundledHolder, m_bundledDetail,
                      emptyState(tr("Select a Material"),
                                 tr("Bundled materials are read-only. To change one, duplicate it as a custom "
                                    "material."),
                                 bundledDetailMinimumWidth - 40));
        return;
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // It only scrolls: the controls inside take the keyboard focus, the area does not.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(new MaterialAnalysisView(*material, true));
    replaceDetail(m_bundledHolder, m_bundledDetail, scroll);
}

void MaterialsPage::updateCustomDetail() {
    // A held id whose material has been deleted finds no index and falls through to the empty
    // state.
    const auto index = m_customSelection ? m_document.materialIndex(*m_customSelection) : std::nullopt;
    if (!index) {
        // The empty state is rebuilt only when an editor was showing or no detail exists yet, as
        // on the first call from the constructor. Clearing m_editorID lets a later selection of
        // the same material build a fresh editor.
        if (!m_editorID.empty() || !m_customDetail) {
            m_editorID.clear();
            replaceDetail(m_customHolder, m_customDetail,
                          emptyState(tr("No Custom Material Selected"),
                                     tr("Add a material with your own oxide analysis, LOI and source."),
                                     customDetailMinimumWidth - 40));
        }
        return;
    }
    const std::string& id = m_document.book().customMaterials[*index].id;
    // Stored canonically, so two spellings of an id that differ only in Unicode normalization
    // count as one material.
    const std::string canonical = GlazeCore::UnicodeText::canonicalForm(id);
    // The same material keeps its editor, and so the field being typed in.
    if (canonical == m_editorID) {
        // The editor is kept; only its in-use flag is refreshed, as a reset or undo may have
        // changed it.
        updateInUse();
        return;
    }
    m_editorID = canonical;
    // The editor gets the id as the book stores it, not the canonical form.
    replaceDetail(m_customHolder, m_customDetail, new CustomMaterialEditor(m_document, m_actions, id, isInUse(id)));
}

void MaterialsPage::updateInUse() {
    // Does nothing when no editor is shown.
    if (CustomMaterialEditor* shown = editor()) shown->setInUse(isInUse(shown->materialID()));
}

void MaterialsPage::updateCustomFoot() {
    m_foot->setCanAdd(m_document.canAddMaterial());
    m_foot->setCanRemove(m_customSelection.has_value());
    // The bundled pane's duplicate button is refreshed here too, so it tracks custom materials
    // being added or removed.
    m_duplicate->setEnabled(m_document.canAddMaterial());
}

bool MaterialsPage::isInUse(const std::string& id) const {
    // One pass over every line of the book: byte equality first, the Unicode comparison only where an id
    // is not plain ASCII (a Kelvin sign still names the id "K").
    const auto isAscii = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    // Returns on the first matching line and is false for a book with no lines. With "Na" against
    // "K", both plain ASCII, only the byte test runs; a non-ASCII spelling on either side also
    // gets the canonical comparison.
    const bool plainID = isAscii(id);
    for (const GlazeCore::Recipe& recipe : m_document.book().recipes)
        for (const GlazeCore::RecipeLine& line : recipe.lines) {
            if (line.materialID == id) return true;
            if ((!plainID || !isAscii(line.materialID)) &&
                GlazeCore::UnicodeText::canonicallyEqual(line.materialID, id))
                return true;
        }
    return false;
}

} // namespace Orza
