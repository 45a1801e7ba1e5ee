// The requirements module (14): Requirement and Requirements, the requirement folders and the
// entry object with the module's global search, on the reference-data template. A requirement's
// bag also holds the name of its folder, which lists and searches give and saves never write.
#pragma once

#include "client/common/classes.h"
#include "client/common/reference.h"
#include "server/TOVSRequirement/classes.h"

namespace TOVCRequirement {

class Requirement;
class Requirements;
class Folder;
class Folders;

struct Policy : client::Servers<TOVSRequirement::Requirement, TOVSRequirement::Requirements,
                                TOVSRequirement::Folder, TOVSRequirement::Folders>,
                client::Classes<Requirement, Requirements, Folder, Folders> {
  static constexpr const char* component = "TOVCRequirement";
  static constexpr std::uint8_t module = 14;
  using ServerApplication = TOVSRequirement::Application;
  static client::SchemaSource entitySchema() {
    return client::SchemaSource::table(QStringLiteral("TOVRequirement"), {client::folderNameRow()});
  }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVRequirementFolder"));
  }
  static constexpr std::int16_t entityObjectId = 13, folderObjectId = 15;
  static void check(client::BusinessObject& e) { client::checkRecord<Policy>(e); }
};

class Application : public client::SearchApplication<Policy> {
  Q_OBJECT
 public:
  using client::SearchApplication<Policy>::SearchApplication;
};

class Requirement : public client::ReferenceEntity<Policy> {
  Q_OBJECT
  Q_PROPERTY(QString Requirement READ requirementText WRITE setRequirementText)
 public:
  using client::ReferenceEntity<Policy>::ReferenceEntity;
  // The text of the requirement.
  QString requirementText() { return text("Requirement"); }
  void setRequirementText(const QString& s) { set("Requirement", s); }
};

class Requirements : public client::ReferenceCollection<Policy> {
  Q_OBJECT
 public:
  using client::ReferenceCollection<Policy>::ReferenceCollection;
};

class Folder : public client::ReferenceFolder<Policy> {
  Q_OBJECT
 public:
  using client::ReferenceFolder<Policy>::ReferenceFolder;
};

class Folders : public client::ReferenceFolders<Policy> {
  Q_OBJECT
 public:
  using client::ReferenceFolders<Policy>::ReferenceFolders;
};

}  // namespace TOVCRequirement
