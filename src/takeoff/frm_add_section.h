// 添加构件: a section chosen by its family and size (the standard's sizes in a
// list that follows what is typed), drawn with its dimensions, weighed as it is
// chosen, and added with its length, pieces and material.
#pragma once

#include "core/sections/section.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tolvara::takeoff {

class ListSession;
class SectionDrawing;

class FrmAddSection : public QDialog {
    Q_OBJECT
public:
    FrmAddSection(ListSession* session, QWidget* parent);

    // Adds the row as chosen; false (and why, under the drawing) when it cannot.
    bool Add();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FamilyChosen();
    void SizeEdited();
    void ShowChosen();
    void FillMaterials();
    sections::Family ChosenFamily() const;
    std::optional<sections::Section> Chosen() const;

    ListSession* session_;
    QComboBox* ComboFamily;
    QLineEdit* TxtSize;
    QListWidget* ListSizes;
    QLineEdit *TxtLength, *TxtPieces;
    QComboBox* ComboMaterial;
    QLabel *LblUnitWeight, *LblResult;
    SectionDrawing* Drawing;
    QPushButton* CmdAdd;
};

}  // namespace tolvara::takeoff
