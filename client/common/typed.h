// One-line typed properties of a business object over its bag: a get that converts the bag's
// current Value by VB's rules (bag.h) and a let that sets it, both under the column's name.
#pragma once

#define CLIENT_TEXT(Name)                          \
  QString Name() { return text(#Name); }           \
  void set##Name(const QString& s) { set(#Name, s); }
#define CLIENT_LONG(Name)                          \
  std::int32_t Name() { return number(#Name); }    \
  void set##Name(std::int32_t n) { set(#Name, n); }
#define CLIENT_DATE(Name)                          \
  QDateTime Name() { return date(#Name); }         \
  void set##Name(const QDateTime& d) { set(#Name, d); }
