#ifndef RIVOLINE_QTLINKLABEL_H
#define RIVOLINE_QTLINKLABEL_H

#include <QLabel>

// A line of rich text with one link (its text format and interaction flags
// set as for any label with links) that the keyboard reaches in one step:
// Tab (or Shift+Tab) into it, or a window that starts with the focus on it,
// selects the link at once, with the focus shown on it, and Enter opens it. A plain label takes the focus first with
// nothing shown, and a second Tab selects the link. Assistive technology
// sees the line as a link.
class QtLinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QtLinkLabel(QWidget *parent = nullptr);
    ~QtLinkLabel() override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
};

#endif
