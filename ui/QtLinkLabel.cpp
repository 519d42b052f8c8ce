#include "ui/QtLinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QTextDocumentFragment>

namespace {

// Named by its accessible name where it has one, otherwise by the words it
// shows: never by the title of the group box it sits in, which is what a
// widget without a name of its own is given.
class AccessibleLink : public QAccessibleWidget
{
public:
    explicit AccessibleLink(QLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const QLabel *>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty())
            return QTextDocumentFragment::fromHtml(label->text()).toPlainText().trimmed();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *linkAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("QtLinkLabel") && object && object->isWidgetType())
        return new AccessibleLink(static_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

QtLinkLabel::QtLinkLabel(QWidget *parent) : QLabel(parent)
{
    static const bool installed = (QAccessible::installFactory(linkAccessible), true);
    Q_UNUSED(installed)
}

QtLinkLabel::~QtLinkLabel() = default;

void QtLinkLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    // The label's own step to its link, which would otherwise take a Tab of
    // its own; also when the label is a window's first focus. Forward in
    // both directions: with the cursor at the start, a step backward would
    // find no link and leave the label. With one link the first is the
    // last. A click places the cursor itself, and text selected by hand
    // stays selected.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason
        && !hasSelectedText())
        QLabel::focusNextPrevChild(true);
}

bool QtLinkLabel::focusNextPrevChild(bool next)
{
    // From its one link, Tab and Shift+Tab both leave the label. (Stepping
    // backward from a link, the label would find that same link again.)
    if (hasSelectedText())
        return QWidget::focusNextPrevChild(next);
    return QLabel::focusNextPrevChild(next);
}
