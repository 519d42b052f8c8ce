#ifndef RIVOLINE_QTABOUT_H
#define RIVOLINE_QTABOUT_H

#include <QDialog>

// A small fixed-size dialog: who made the program, the research behind the
// walks, and a quotation.
class QtAbout : public QDialog
{
    Q_OBJECT

public:
    explicit QtAbout(QWidget *parent = nullptr);
    ~QtAbout() override;
};

#endif
