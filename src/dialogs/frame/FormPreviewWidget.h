// The preview static of the form dialogs and sub-dialogs: shows a form as a
// line sketch on white. It only draws: its owner builds the form (seeding the
// random stream as it must) whenever what the form shows changes.
#pragma once

#include <QWidget>

class CTeskLay;

class FormPreviewWidget : public QWidget {
 public:
  explicit FormPreviewWidget(QWidget* parent) : QWidget(parent) {}

  // The form shown from now on (the owner's; null shows white); repaints.
  void SetForm(const CTeskLay* form);
  const CTeskLay* Form() const { return m_Form; }
  // A form was built and holds no primitive: the preview says so in words.
  bool IsEmptyForm() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const CTeskLay* m_Form = nullptr;
};
