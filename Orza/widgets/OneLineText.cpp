#include "Orza/widgets/OneLineText.h"

#include "Orza/platform/ClipboardOffer.h"
#include "Orza/widgets/FieldRefusal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QValidator>

#include <limits>

namespace Orza::OneLineText {

namespace {

/// Refuses an edit that takes the field past maxCharacters; Qt then undoes it whole and says inputRejected.
class LengthRule final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override { return fits(input) ? Acceptable : Invalid; }

    static bool fits(const QString& text) {
        const auto limit = qsizetype(maxCharacters);
        // Characters, not UTF-16 units: counted only where the two can differ about the limit.
        if (text.size() <= limit) return true;
        return text.size() <= 2 * limit && text.toUcs4().size() <= limit;
    }
};

void refuse(QLineEdit* field) {
    FieldRefusal::show(field,
                       QCoreApplication::translate("OneLineText", "This field holds at most %1 characters: the text "
                                                                  "was left as it was.")
                           .arg(field->locale().toString(qulonglong(maxCharacters))));
}

/// True when `field` keeps `pasted` whole in place of its selection: a text of more UTF-16 units than twice the
/// limit cannot, and is not put together to be told so.
bool fitsWith(const QLineEdit& field, const QString& pasted) {
    if (pasted.size() > 2 * qsizetype(maxCharacters)) return false;
    QString whole = field.text();
    whole.replace(field.hasSelectedText() ? field.selectionStart() : field.cursorPosition(), field.selectionLength(),
                  pasted);
    return LengthRule::fits(whole);
}

} // namespace

void keepWhole(QLineEdit* field) {
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setValidator(new LengthRule(field));
    QObject::connect(field, &QLineEdit::inputRejected, field, [field] { refuse(field); });
    QObject::connect(field, &QLineEdit::textEdited, field, [field] { FieldRefusal::withdraw(field); });
}

void paste(QLineEdit* field, QClipboard::Mode mode) {
    if (field->isReadOnly()) return;
    const QString text = ClipboardOffer::textOf(QGuiApplication::clipboard()->mimeData(mode));
    if (text.isEmpty()) return;
    if (dynamic_cast<const LengthRule*>(field->validator()) && !fitsWith(*field, text)) {
        refuse(field);
        return;
    }
    field->insert(text);
}

} // namespace Orza::OneLineText
