// TOVCView.View: one list view of a module, a plain value object filled by Views.Populate.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

namespace TOVCView {

// Carries the values of one list view in public fields, which the Qt properties expose by name. It
// has no setters, checks or change signals, so a change stays in this object.
class View : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Key MEMBER Key)
  Q_PROPERTY(QString Caption MEMBER Caption)
  Q_PROPERTY(QString Description MEMBER Description)
  Q_PROPERTY(std::uint8_t Position MEMBER Position)
  Q_PROPERTY(std::int32_t SeqNumber MEMBER SeqNumber)
  Q_PROPERTY(QString ObjectSQL MEMBER ObjectSQL)
  Q_PROPERTY(bool AllObjects MEMBER AllObjects)
  Q_PROPERTY(bool FilterApplied MEMBER FilterApplied)
  Q_PROPERTY(QString Parm1 MEMBER Parm1)
  Q_PROPERTY(QString Parm2 MEMBER Parm2)

 public:
  explicit View(QObject* parent = nullptr) : QObject(parent) {}

  QString Key;
  QString Caption;
  QString Description;
  // One byte, so 0 to 255; 0 also stands for a position that was Null.
  std::uint8_t Position = 0;
  std::int32_t SeqNumber = 0;
  QString ObjectSQL;
  bool AllObjects = false;
  bool FilterApplied = false;
  QString Parm1;
  QString Parm2;
};

}  // namespace TOVCView
