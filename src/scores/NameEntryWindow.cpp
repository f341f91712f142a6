#include "scores/NameEntryWindow.h"

#include "widgets/DefaultButton.h"
#include "widgets/Layout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

using Layout::place;

namespace {

// A name is at most ten letters or digits. Other characters are dropped as they are typed or pasted, and
// of a paste that would run past ten characters only what fits is kept.
class NameMask : public QValidator
{
public:
    static constexpr int maxLength = 10;

    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        QString kept;
        kept.reserve(input.size());
        int keptPos = 0;
        for (int i = 0; i < input.size(); ++i) {
            if (allowed(input[i])) {
                kept += input[i];
                if (i < pos) {
                    ++keptPos;
                }
            }
        }
        // The characters just before the cursor are the ones that were added; the newest go first.
        const int excess = int(kept.size()) - maxLength;
        if (excess > 0) {
            kept.remove(keptPos - excess, excess);
            keptPos -= excess;
        }
        input = kept;
        pos = keptPos;
        return Acceptable;
    }

private:
    static bool allowed(QChar c)
    {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    }
};

} // namespace

NameEntryWindow::NameEntryWindow(const QString& lastName, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("NameEntryWindow"));
    setWindowTitle(QStringLiteral("Congratulations!"));
    setFixedSize(358, 95);
    buildControls();
    setTabOrder(m_nameField, m_enter);
    m_nameField->setText(lastName);
}

NameEntryWindow::~NameEntryWindow() = default;

void NameEntryWindow::buildControls()
{
    const QFont plain = Layout::arial(font(), false, 12);
    const QFont bold = Layout::arial(font(), true, 12);

    // Created in the window's keyboard tab order: the name field, then Enter; the labels take no focus.
    auto* title = place<QLabel>(this, "Title", {20, 20, 318, 20});
    title->setText(QStringLiteral("Congratulations!  Your score is in the top ten."));
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);

    auto* nameLabel = place<QLabel>(this, "NameCaption", {40, 55, 47, 20});
    nameLabel->setText(QStringLiteral("Name:"));
    nameLabel->setFont(bold);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_nameField = place<QLineEdit>(this, "NameField", {86, 55, 100, 22});
    m_nameField->setFont(plain);
    m_nameField->setValidator(new NameMask(m_nameField));
    connect(m_nameField, &QLineEdit::textChanged, this, &NameEntryWindow::makeEnterTheDefault);
    nameLabel->setBuddy(m_nameField);

    m_enter = Layout::pushButton(this, "Enter", {234, 55, 80, 20}, QStringLiteral("Enter"), this,
                                 &NameEntryWindow::enterName);
    m_enter->setFont(plain);

    // The label overlaps the field by a pixel; the field is drawn on top so its frame stays whole.
    m_nameField->raise();
}

void NameEntryWindow::setScore(int points)
{
    m_points = points;
}

void NameEntryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The player can type a name at once: the name shown is selected, so typing replaces it, and Return
    // enters it as it is.
    m_nameField->setFocus();
    m_nameField->selectAll();
}

void NameEntryWindow::keyPressEvent(QKeyEvent* event)
{
    if (!DefaultButton::pressOnReturn(this, event)) {
        QWidget::keyPressEvent(event);
    }
}

void NameEntryWindow::makeEnterTheDefault()
{
    // A refused character reports the text it left unchanged; that is no change.
    if (m_nameField->text() == m_shownName) {
        return;
    }
    m_shownName = m_nameField->text();
    m_enter->setDefault(true);
}

QString NameEntryWindow::name() const
{
    return m_nameField->text();
}

void NameEntryWindow::enterName()
{
    hide();
    emit nameEntered(m_nameField->text(), m_points);
}
