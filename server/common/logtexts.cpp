// The operation log's texts in Danish, English, Estonian, French, German and Spanish. Each row
// holds one template in all six languages, in the order of the Language enumeration, so that
// the placeholders of a code can be compared across languages at a glance.
#include "server/common/logtexts.h"

#include <array>

namespace server::logtext {
namespace {

using Six = std::array<const char*, 6>;

// A template and the code that selects it, the row type of both sentence tables. The texts hold
// ready HTML such as <br>, because sentenceBody escapes only the values it puts in, never the
// template, so a literal < or & typed into a text reaches the log as markup. An entry is stored as
// finished HTML in the Changes column, so an edited text shows only in entries composed
// afterwards.
struct Entry {
  // The operation code passed to gprocLogOperation, and the key find searches by. It may stand
  // once in each table: a second row with the same code in one table would never be reached, as
  // the first match wins. The order of the rows has no effect on the result.
  std::int32_t code;
  // One text per language, picked by the numeric value of Language, so the enumerators must run
  // from 0 in the order of the columns. A seventh text does not compile, but a row with only five
  // does: its last pointer is null, fromUtf8 turns that into an empty string, and the entry would
  // silently go unwritten in that language. The placeholders %0 to %4 must carry the same meaning
  // in all six texts and match the code's list in slotsOf; their order within a text is free,
  // since fill goes by number and not by position.
  Six text;
};

// The column headings of the change table written for codes 0 and 1. The first index is the column
// (0 the property's name, 1 the value before, 2 the value now) and the second the language, so
// heading(Language::German, 2) gives "Geändert in". changeTable puts them into its <th> cells
// unescaped and in this order, so swapping two rows here would label the old values as the new
// ones.
constexpr Six kHeadings[3] = {
    {"Egenskab", "Property", "Omadus", "Propriété", "Eigenschaft", "Propiedad"},
    {"Ændret fra", "Changed from", "Muudetud väärtusest", "Modifié de", "Geändert von", "Cambiado de"},
    {"Ændret til", "Changed to", "Muudetud väärtuseks", "Modifié en", "Geändert in", "Cambiado a"},
};

// The lines that identify a document, added to the sentence of each code hasDocumentTail accepts.
// Each text opens with <br>, so those sentences need no line break at their end. The numbers 1 to
// 4 are taken here for Id, Name, Version and Issue, which is why the sentences of codes 6 and 8
// name the deleted issue or version with %0. Another number from 1 to 4 in such a sentence would
// get the tail's value: a %2 there would print the document's name.
constexpr Six kTail = {
    "<br>Id: %1<br>Navn: %2<br>Version: %3<br>Udgave: %4",
    "<br>Id: %1<br>Name: %2<br>Version: %3<br>Issue: %4",
    "<br>Id: %1<br>Nimi: %2<br>Versioon: %3<br>Väljaanne: %4",
    "<br>Id : %1<br>Nom : %2<br>Version : %3<br>Édition : %4",
    "<br>Id: %1<br>Name: %2<br>Version: %3<br>Ausgabe: %4",
    "<br>Id: %1<br>Nombre: %2<br>Versión: %3<br>Edición: %4",
};

// The sentence of each code; for the notice codes the "notified" form.
constexpr Entry kSentences[] = {
    {2, {"Objekt slettet:<br>%1", "Object deleted:<br>%1", "Objekt kustutatud:<br>%1",
         "Objet supprimé :<br>%1", "Objekt gelöscht:<br>%1", "Objeto eliminado:<br>%1"}},
    {3, {"Følgende dokument (system)godkendt: ", "The following document was (system) approved:",
         "Järgmine dokument kinnitati (süsteemi poolt):", "Le document suivant a été approuvé (par le système) :",
         "Das folgende Dokument wurde (vom System) genehmigt:", "El siguiente documento fue aprobado (por el sistema):"}},
    {5, {"Tilføjet udgave til følgende dokument:", "Added issue to the following document:",
         "Järgmisele dokumendile lisati väljaanne:", "Édition ajoutée au document suivant :",
         "Ausgabe zum folgenden Dokument hinzugefügt:", "Se añadió una edición al siguiente documento:"}},
    {6, {"Slettet udgave '%0' af følgende dokument:", "Deleted issue '%0' of the following document:",
         "Kustutati järgmise dokumendi väljaanne '%0':", "Édition '%0' du document suivant supprimée :",
         "Ausgabe '%0' des folgenden Dokuments gelöscht:", "Se eliminó la edición '%0' del siguiente documento:"}},
    {7, {"Tilføjet version til følgende dokument:", "Added version to the following document:",
         "Järgmisele dokumendile lisati versioon:", "Version ajoutée au document suivant :",
         "Version zum folgenden Dokument hinzugefügt:", "Se añadió una versión al siguiente documento:"}},
    {8, {"Slettet version '%0' af følgende dokument:", "Deleted version '%0' of the following document:",
         "Kustutati järgmise dokumendi versioon '%0':", "Version '%0' du document suivant supprimée :",
         "Version '%0' des folgenden Dokuments gelöscht:", "Se eliminó la versión '%0' del siguiente documento:"}},
    {9, {"Det følgende dokument blev slettet fra historik:", "The following document was deleted from historic:",
         "Järgmine dokument kustutati ajaloost:", "Le document suivant a été supprimé de l'historique :",
         "Das folgende Dokument wurde aus der Historie gelöscht:", "El siguiente documento fue eliminado del histórico:"}},
    {10, {"Vedhæftning oprettet for følgende dokument:", "Attachment added to the following document:",
          "Järgmisele dokumendile lisati manus:", "Pièce jointe ajoutée au document suivant :",
          "Anhang zum folgenden Dokument hinzugefügt:", "Se añadió un adjunto al siguiente documento:"}},
    {11, {"Følgende dokument markeret som læst:", "The following document was marked as read:",
          "Järgmine dokument märgiti loetuks:", "Le document suivant a été marqué comme lu :",
          "Das folgende Dokument wurde als gelesen markiert:", "El siguiente documento fue marcado como leído:"}},
    {12, {"Følgende dokument markeret som ikke læst: ", "The following document was marked as unread:",
          "Järgmine dokument märgiti lugemata:", "Le document suivant a été marqué comme non lu :",
          "Das folgende Dokument wurde als ungelesen markiert:", "El siguiente documento fue marcado como no leído:"}},
    {13, {"Det følgende dokument blev sendt til historik:", "The following document was sent to historic:",
          "Järgmine dokument saadeti ajalukku:", "Le document suivant a été envoyé à l'historique :",
          "Das folgende Dokument wurde in die Historie verschoben:", "El siguiente documento fue enviado al histórico:"}},
    {14, {"Vedhæftning fjernet for følgende dokument:", "Attachment removed from the following document:",
          "Järgmiselt dokumendilt eemaldati manus:", "Pièce jointe retirée du document suivant :",
          "Anhang vom folgenden Dokument entfernt:", "Se quitó el adjunto del siguiente documento:"}},
    {15, {"Slettet dokument aktion: <br>Ansvarlig: %1 <br>Aktion: %2 ",
          "Deleted document action: <br>Responsible: %1<br>Action: %2",
          "Kustutatud dokumendi tegevus: <br>Vastutaja: %1<br>Tegevus: %2",
          "Action de document supprimée : <br>Responsable : %1<br>Action : %2",
          "Gelöschte Dokumentaktion: <br>Verantwortlich: %1<br>Aktion: %2",
          "Acción de documento eliminada: <br>Responsable: %1<br>Acción: %2"}},
    {16, {"Slettet dokument kommentar: <br>Bruger %1<br>Kommentar: %2",
          "Deleted document comment: <br>User %1<br>Comment: %2",
          "Kustutatud dokumendi kommentaar: <br>Kasutaja %1<br>Kommentaar: %2",
          "Commentaire de document supprimé : <br>Utilisateur %1<br>Commentaire : %2",
          "Gelöschter Dokumentkommentar: <br>Benutzer %1<br>Kommentar: %2",
          "Comentario de documento eliminado: <br>Usuario %1<br>Comentario: %2"}},
    {17, {"Ændret relationer for følgende objekt: %1", "Changed relations for the following object: %1",
          "Muudeti järgmise objekti seoseid: %1", "Relations modifiées pour l'objet suivant : %1",
          "Beziehungen für das folgende Objekt geändert: %1", "Se cambiaron las relaciones del siguiente objeto: %1"}},
    {18, {"Vedhæftning for følgende dokument åbnet:", "The attachment for the following document was opened:",
          "Avati järgmise dokumendi manus:", "La pièce jointe du document suivant a été ouverte :",
          "Der Anhang des folgenden Dokuments wurde geöffnet:", "Se abrió el adjunto del siguiente documento:"}},
    {19, {"Ændret rettighed for Rettighedsmappe '%0'. Mappe '%1' i modul '%2' ændret fra '%3' til '%4'",
          "Changed permission for Rights Folder '%0'. Folder '%1' within module '%2' changed from '%3' to '%4'",
          "Muudeti õiguste kausta '%0' õigust. Kausta '%1' õigus moodulis '%2' muudeti väärtusest '%3' väärtuseks '%4'",
          "Droit modifié pour le dossier de droits '%0'. Dossier '%1' du module '%2' modifié de '%3' en '%4'",
          "Berechtigung für Rechteordner '%0' geändert. Ordner '%1' im Modul '%2' von '%3' in '%4' geändert",
          "Se cambió el permiso de la carpeta de derechos '%0'. Carpeta '%1' del módulo '%2' cambiada de '%3' a '%4'"}},
    {20, {"Bruger '%1' logget på database '%2'", "User '%1' logged on to database '%2'",
          "Kasutaja '%1' logis sisse andmebaasi '%2'", "L'utilisateur '%1' s'est connecté à la base de données '%2'",
          "Benutzer '%1' hat sich an der Datenbank '%2' angemeldet",
          "El usuario '%1' inició sesión en la base de datos '%2'"}},
    {21, {"Bruger '%1' logget af", "User '%1' logged off", "Kasutaja '%1' logis välja",
          "L'utilisateur '%1' s'est déconnecté", "Benutzer '%1' hat sich abgemeldet", "El usuario '%1' cerró la sesión"}},
    {22, {"Det følgende dokument blev sendt til godkendelse:", "The following document was sent to approval:",
          "Järgmine dokument saadeti kinnitamiseks:", "Le document suivant a été envoyé pour approbation :",
          "Das folgende Dokument wurde zur Genehmigung gesendet:",
          "El siguiente documento fue enviado para su aprobación:"}},
    {23, {"Dokument afvist %1 af %2 <br> %3", "Document rejected %1 by %2 <br> %3",
          "Dokument lükati tagasi %1, tagasilükkaja %2 <br> %3", "Document rejeté le %1 par %2 <br> %3",
          "Dokument abgelehnt am %1 von %2 <br> %3", "Documento rechazado el %1 por %2 <br> %3"}},
    {24, {"Dokument godkendt %1 af %2 <br> %3", "Document approved %1 by %2 <br> %3",
          "Dokument kinnitati %1, kinnitaja %2 <br> %3", "Document approuvé le %1 par %2 <br> %3",
          "Dokument genehmigt am %1 von %2 <br> %3", "Documento aprobado el %1 por %2 <br> %3"}},
    {25, {"Kunne ikke logge bruger '%1' på database '%2'", "Could not log user '%1' on to database '%2'",
          "Kasutajat '%1' ei õnnestunud andmebaasi '%2' sisse logida",
          "Impossible de connecter l'utilisateur '%1' à la base de données '%2'",
          "Benutzer '%1' konnte nicht an der Datenbank '%2' angemeldet werden",
          "No se pudo iniciar la sesión del usuario '%1' en la base de datos '%2'"}},
    {26, {"Alle dokumenter er nu markeret som ikke læst for alle brugere på systemet",
          "All documents are now marked as unread for all users on the system",
          "Kõik dokumendid on nüüd kõigi süsteemi kasutajate jaoks märgitud lugemata",
          "Tous les documents sont maintenant marqués comme non lus pour tous les utilisateurs du système",
          "Alle Dokumente sind jetzt für alle Benutzer des Systems als ungelesen markiert",
          "Todos los documentos están ahora marcados como no leídos para todos los usuarios del sistema"}},
    {27, {"Godkender '%1' notificeret om at dokument '%2' afventer godkendelse",
          "Approver '%1' notified that document '%2' awaits approval",
          "Kinnitajat '%1' teavitati, et dokument '%2' ootab kinnitamist",
          "L'approbateur '%1' a été averti que le document '%2' attend son approbation",
          "Genehmiger '%1' wurde benachrichtigt, dass Dokument '%2' auf Genehmigung wartet",
          "Se notificó al aprobador '%1' que el documento '%2' espera su aprobación"}},
    {28, {"Godkender '%1' notificeret via mail om at dokument '%2' afventer godkendelse",
          "Approver '%1' notified via mail that document '%2' awaits approval",
          "Kinnitajat '%1' teavitati e-postiga, et dokument '%2' ootab kinnitamist",
          "L'approbateur '%1' a été averti par courriel que le document '%2' attend son approbation",
          "Genehmiger '%1' wurde per E-Mail benachrichtigt, dass Dokument '%2' auf Genehmigung wartet",
          "Se notificó por correo al aprobador '%1' que el documento '%2' espera su aprobación"}},
    {29, {"Kvittering for læsning af følgende dokument:", "The following document was signed for reading:",
          "Järgmise dokumendi lugemine kinnitati allkirjaga:", "La lecture du document suivant a été attestée :",
          "Das Lesen des folgenden Dokuments wurde bestätigt:", "Se firmó la lectura del siguiente documento:"}},
    {30, {"Bruger '%1' notificeret om, at et eller flere dokumenter er føjet til listen over dokumenter der skal læses",
          "User '%1' was notified that one or more documents were added to the list of documents that must be read",
          "Kasutajat '%1' teavitati, et loetavate dokumentide loendisse lisati üks või mitu dokumenti",
          "L'utilisateur '%1' a été averti qu'un ou plusieurs documents ont été ajoutés à la liste des documents à lire",
          "Benutzer '%1' wurde benachrichtigt, dass ein oder mehrere Dokumente zur Liste der zu lesenden Dokumente hinzugefügt wurden",
          "Se notificó al usuario '%1' que se añadieron uno o varios documentos a la lista de documentos que debe leer"}},
    {31, {"Bruger '%1' notificeret via mail om, at et eller flere dokumenter er føjet til listen over dokumenter der skal læses",
          "User '%1' was notified via mail that one or more documents were added to the list of documents that must be read",
          "Kasutajat '%1' teavitati e-postiga, et loetavate dokumentide loendisse lisati üks või mitu dokumenti",
          "L'utilisateur '%1' a été averti par courriel qu'un ou plusieurs documents ont été ajoutés à la liste des documents à lire",
          "Benutzer '%1' wurde per E-Mail benachrichtigt, dass ein oder mehrere Dokumente zur Liste der zu lesenden Dokumente hinzugefügt wurden",
          "Se notificó por correo al usuario '%1' que se añadieron uno o varios documentos a la lista de documentos que debe leer"}},
    {33, {"Bruger '%1' har den %2 oprettet en registrering baseret på formularen '%3'.",
          "User '%1' has the %2 submittet a registration based on the form '%3'.",
          "Kasutaja '%1' esitas %2 registreeringu vormi '%3' alusel.",
          "L'utilisateur '%1' a soumis le %2 un enregistrement basé sur le formulaire '%3'.",
          "Benutzer '%1' hat am %2 eine Registrierung auf Grundlage des Formulars '%3' übermittelt.",
          "El usuario '%1' envió el %2 un registro basado en el formulario '%3'."}},
    {34, {"Bruger '%1' har den %2 godkendt en registrering baseret på formularen '%3'. Registreringen var oprettet af '%4'.",
          "User '%1' has the %2 approved a registration based on the form '%3'. The registration was submitted by '%4'.",
          "Kasutaja '%1' kinnitas %2 registreeringu vormi '%3' alusel. Registreeringu esitas '%4'.",
          "L'utilisateur '%1' a approuvé le %2 un enregistrement basé sur le formulaire '%3'. L'enregistrement avait été soumis par '%4'.",
          "Benutzer '%1' hat am %2 eine Registrierung auf Grundlage des Formulars '%3' genehmigt. Die Registrierung wurde von '%4' übermittelt.",
          "El usuario '%1' aprobó el %2 un registro basado en el formulario '%3'. El registro fue enviado por '%4'."}},
    {35, {"Bruger '%1' har den %2 afvist en registrering baseret på formularen '%3'. Registreringen var oprettet af '%4'.",
          "User '%1' has the %2 rejected a registration based on the form '%3'. The registration was submitted by '%4'.",
          "Kasutaja '%1' lükkas %2 tagasi registreeringu vormi '%3' alusel. Registreeringu esitas '%4'.",
          "L'utilisateur '%1' a rejeté le %2 un enregistrement basé sur le formulaire '%3'. L'enregistrement avait été soumis par '%4'.",
          "Benutzer '%1' hat am %2 eine Registrierung auf Grundlage des Formulars '%3' abgelehnt. Die Registrierung wurde von '%4' übermittelt.",
          "El usuario '%1' rechazó el %2 un registro basado en el formulario '%3'. El registro fue enviado por '%4'."}},
    {36, {"Bruger '%1' har tømt loggen.", "User '%1' has the cleared the log.", "Kasutaja '%1' tühjendas logi.",
          "L'utilisateur '%1' a vidé le journal.", "Benutzer '%1' hat das Protokoll geleert.",
          "El usuario '%1' vació el registro de operaciones."}},
    {37, {"Bruger '%1' har eksporteret loggen til en fil.", "User '%1' has exported the log to a file.",
          "Kasutaja '%1' eksportis logi faili.", "L'utilisateur '%1' a exporté le journal dans un fichier.",
          "Benutzer '%1' hat das Protokoll in eine Datei exportiert.",
          "El usuario '%1' exportó el registro de operaciones a un archivo."}},
    {38, {"Bruger '%1' har importeret en log fra en fil.", "User '%1' has imported a log from a file.",
          "Kasutaja '%1' importis logi failist.", "L'utilisateur '%1' a importé un journal depuis un fichier.",
          "Benutzer '%1' hat ein Protokoll aus einer Datei importiert.",
          "El usuario '%1' importó un registro de operaciones desde un archivo."}},
    {39, {"Godkendelsesproces for følgende dokument stoppet:", "Approval for the following document was stopped:",
          "Järgmise dokumendi kinnitamine peatati:", "L'approbation du document suivant a été arrêtée :",
          "Die Genehmigung des folgenden Dokuments wurde gestoppt:", "Se detuvo la aprobación del siguiente documento:"}},
    {40, {"Bruger '%1' har tømt håndbog '%2'", "User '%1' has emptied handbook '%2'",
          "Kasutaja '%1' tühjendas käsiraamatu '%2'", "L'utilisateur '%1' a vidé le manuel '%2'",
          "Benutzer '%1' hat das Handbuch '%2' geleert", "El usuario '%1' vació el manual '%2'"}},
    {41, {"Bruger '%1' notificeret via mail om at en kommentar er oprettet for et dokument eller et registreringsobjekt som brugeren er forfatter til",
          "User '%1' was notified that a comment was created for a document he or she is the author of",
          "Kasutajat '%1' teavitati, et tema koostatud dokumendile lisati kommentaar",
          "L'utilisateur '%1' a été averti qu'un commentaire a été créé pour un document dont il est l'auteur",
          "Benutzer '%1' wurde benachrichtigt, dass zu einem Dokument, dessen Autor er ist, ein Kommentar erstellt wurde",
          "Se notificó al usuario '%1' que se creó un comentario sobre un documento del que es autor"}},
    {42, {"Bruger '%1' notificeret via mail om at der er blevet svaret på brugerens kommentar for et dokument eller et registreringsobjekt",
          "User '%1' was notified that a response to his og her comment for a document was created",
          "Kasutajat '%1' teavitati, et tema dokumendi kommentaarile vastati",
          "L'utilisateur '%1' a été averti qu'une réponse à son commentaire sur un document a été créée",
          "Benutzer '%1' wurde benachrichtigt, dass auf seinen Kommentar zu einem Dokument geantwortet wurde",
          "Se notificó al usuario '%1' que se creó una respuesta a su comentario sobre un documento"}},
    {43, {"Godkender '%1' notificeret om, at godkendelsesprocessen for dokument '%2' er stoppet",
          "Approver '%1' notified via mail that approval process for document '%2' was stopped",
          "Kinnitajat '%1' teavitati e-postiga, et dokumendi '%2' kinnitamisprotsess peatati",
          "L'approbateur '%1' a été averti par courriel que le processus d'approbation du document '%2' a été arrêté",
          "Genehmiger '%1' wurde per E-Mail benachrichtigt, dass der Genehmigungsprozess für Dokument '%2' gestoppt wurde",
          "Se notificó por correo al aprobador '%1' que se detuvo el proceso de aprobación del documento '%2'"}},
    {44, {"Godkender '%1' blev notificeret via mail om, at dokument '%2' er klar til systemgodkendelse",
          "Approver '%1' notified via mail that document '%2' is ready for system approval",
          "Kinnitajat '%1' teavitati e-postiga, et dokument '%2' on valmis süsteemi poolt kinnitamiseks",
          "L'approbateur '%1' a été averti par courriel que le document '%2' est prêt pour l'approbation système",
          "Genehmiger '%1' wurde per E-Mail benachrichtigt, dass Dokument '%2' zur Systemgenehmigung bereit ist",
          "Se notificó por correo al aprobador '%1' que el documento '%2' está listo para la aprobación del sistema"}},
};

// The "not notified" form of the notice codes.
constexpr Entry kNotNotified[] = {
    {27, {"Godkender '%1' ikke notificeret om at dokument '%2' afventer godkendelse",
          "Approver '%1' not notified that document '%2' awaits approval",
          "Kinnitajat '%1' ei teavitatud, et dokument '%2' ootab kinnitamist",
          "L'approbateur '%1' n'a pas été averti que le document '%2' attend son approbation",
          "Genehmiger '%1' wurde nicht benachrichtigt, dass Dokument '%2' auf Genehmigung wartet",
          "No se notificó al aprobador '%1' que el documento '%2' espera su aprobación"}},
    {28, {"Godkender '%1' ikke notificeret via mail om at dokument '%2' afventer godkendelse",
          "Approver '%1' not notified via mail that document '%2' awaits approval",
          "Kinnitajat '%1' ei teavitatud e-postiga, et dokument '%2' ootab kinnitamist",
          "L'approbateur '%1' n'a pas été averti par courriel que le document '%2' attend son approbation",
          "Genehmiger '%1' wurde nicht per E-Mail benachrichtigt, dass Dokument '%2' auf Genehmigung wartet",
          "No se notificó por correo al aprobador '%1' que el documento '%2' espera su aprobación"}},
    {30, {"Bruger '%1' ikke notificeret om, at et eller flere dokumenter er føjet til listen over dokumenter der skal læses",
          "User '%1' was not notified that one or more documents were added to the list of documents that must be read",
          "Kasutajat '%1' ei teavitatud, et loetavate dokumentide loendisse lisati üks või mitu dokumenti",
          "L'utilisateur '%1' n'a pas été averti qu'un ou plusieurs documents ont été ajoutés à la liste des documents à lire",
          "Benutzer '%1' wurde nicht benachrichtigt, dass ein oder mehrere Dokumente zur Liste der zu lesenden Dokumente hinzugefügt wurden",
          "No se notificó al usuario '%1' que se añadieron uno o varios documentos a la lista de documentos que debe leer"}},
    {31, {"Bruger '%1' ikke notificeret via mail om, at et eller flere dokumenter er føjet til listen over dokumenter der skal læses",
          "User '%1' was not notified via mail that one or more documents were added to the list of documents that must be read",
          "Kasutajat '%1' ei teavitatud e-postiga, et loetavate dokumentide loendisse lisati üks või mitu dokumenti",
          "L'utilisateur '%1' n'a pas été averti par courriel qu'un ou plusieurs documents ont été ajoutés à la liste des documents à lire",
          "Benutzer '%1' wurde nicht per E-Mail benachrichtigt, dass ein oder mehrere Dokumente zur Liste der zu lesenden Dokumente hinzugefügt wurden",
          "No se notificó por correo al usuario '%1' que se añadieron uno o varios documentos a la lista de documentos que debe leer"}},
    {41, {"Bruger '%1' ikke notificeret via mail om at en kommentar er oprettet for et dokument eller et registreringsobjekt som brugeren er forfatter til",
          "User '%1' was not notified that a comment was created for a document he or she is the author of",
          "Kasutajat '%1' ei teavitatud, et tema koostatud dokumendile lisati kommentaar",
          "L'utilisateur '%1' n'a pas été averti qu'un commentaire a été créé pour un document dont il est l'auteur",
          "Benutzer '%1' wurde nicht benachrichtigt, dass zu einem Dokument, dessen Autor er ist, ein Kommentar erstellt wurde",
          "No se notificó al usuario '%1' que se creó un comentario sobre un documento del que es autor"}},
    {42, {"Bruger '%1' ikke notificeret via mail om at der er blevet svaret på brugerens kommentar for et dokument eller et registreringsobjekt",
          "User '%1' was not notified that a response to his og her comment for a document was created",
          "Kasutajat '%1' ei teavitatud, et tema dokumendi kommentaarile vastati",
          "L'utilisateur '%1' n'a pas été averti qu'une réponse à son commentaire sur un document a été créée",
          "Benutzer '%1' wurde nicht benachrichtigt, dass auf seinen Kommentar zu einem Dokument geantwortet wurde",
          "No se notificó al usuario '%1' que se creó una respuesta a su comentario sobre un documento"}},
    {43, {"Godkender '%1' ikke notificeret om, at godkendelsesprocessen for dokument '%2' er stoppet",
          "Approver '%1' not notified via mail that approval process for document '%2' was stopped",
          "Kinnitajat '%1' ei teavitatud e-postiga, et dokumendi '%2' kinnitamisprotsess peatati",
          "L'approbateur '%1' n'a pas été averti par courriel que le processus d'approbation du document '%2' a été arrêté",
          "Genehmiger '%1' wurde nicht per E-Mail benachrichtigt, dass der Genehmigungsprozess für Dokument '%2' gestoppt wurde",
          "No se notificó por correo al aprobador '%1' que se detuvo el proceso de aprobación del documento '%2'"}},
    {44, {"Godkender '%1' blev ikke notificeret via mail om, at dokument '%2' er klar til systemgodkendelse",
          "Approver '%1' not notified via mail that document '%2' is ready for system approval",
          "Kinnitajat '%1' ei teavitatud e-postiga, et dokument '%2' on valmis süsteemi poolt kinnitamiseks",
          "L'approbateur '%1' n'a pas été averti par courriel que le document '%2' est prêt pour l'approbation système",
          "Genehmiger '%1' wurde nicht per E-Mail benachrichtigt, dass Dokument '%2' zur Systemgenehmigung bereit ist",
          "No se notificó por correo al aprobador '%1' que el documento '%2' está listo para la aprobación del sistema"}},
};

// Gives one template of a table in one language, or an empty string when the code has no row. N is
// deduced from the array, so both tables share this function and rows can be added without keeping
// a count. The placeholders are still in the returned text; sentenceBody fills them. The tables
// are constant and the result is a new QString, so calls share no changing state.
template <size_t N>
QString find(const Entry (&table)[N], Language language, std::int32_t code) {
  // A plain scan is enough here, because the tables are small and one log entry needs one lookup.
  // It also lets the codes have gaps, which indexing by code would not. The literals hold letters
  // such as ø and õ and are decoded as UTF-8, so the compiler has to keep them in that encoding.
  for (const auto& e : table)
    if (e.code == code) return QString::fromUtf8(e.text[static_cast<size_t>(language)]);
  // Empty is the signal for "nothing to log", not an error. Code 4 shows the path: it has no row,
  // so sentenceBody returns empty before it reads any property for the text, compose returns
  // empty, and composeLogEntry hands back an entry whose empty() is true, which writeLogEntry
  // skips. Codes 0, 1 and 32 have no row either, but compose handles them before a sentence is
  // asked for.
  return {};
}

}  // namespace

// Turns the language id of the session or of the object into the index used by all the tables.
// compose calls it once per entry, so the headings, the sentence and the tail of an entry are in
// the same language. A further language needs a case here, an enumerator, a larger Six and a text
// in every row of every table; a row left out would give empty text and so lose its entries in
// that language.
Language languageOf(std::int32_t languageId) {
  // The ids are matched exactly, with no rounding or ranges: 20000 gives German, while 20001 falls
  // through to the default.
  switch (languageId) {
    case 5000: return Language::English;
    case 10000: return Language::Estonian;
    case 15000: return Language::French;
    case 20000: return Language::German;
    case 25000: return Language::Spanish;
    // Danish takes every other id, 0 and negative numbers included, so an unknown language never
    // stops an entry from being written. It also means that a new id without a case of its own
    // shows up as Danish text and not as an error.
    default: return Language::Danish;
  }
}

// The heading of one column of the change table. The column must be 0, 1 or 2, because it indexes
// the array directly and nothing checks it; changeTable passes just these constants.
QString heading(Language language, int column) {
  return QString::fromUtf8(kHeadings[column][static_cast<size_t>(language)]);
}

// The tail comes back with its placeholders unfilled. sentenceBody appends it to the sentence
// before it calls fill, so both parts are filled in the same single pass and from the same values.
// For code 6 in English the joined template begins "Deleted issue '%0' of the following
// document:<br>Id: %1", and Issue supplies both %0 and the tail's %4. Filling the sentence first
// and adding the tail afterwards would leave the tail's numbers standing in the log.
QString documentTail(Language language) { return QString::fromUtf8(kTail[static_cast<size_t>(language)]); }

// Tells whether a code has two forms, one for a person who was notified and one for a person who
// was not. The codes here must be the same as the rows of kNotNotified: a code listed here without
// a row there gives no text when the notice failed, so that failure would not be logged, and a row
// there whose code is not listed here is never used.
bool isNotice(std::int32_t code) {
  switch (code) {
    // Two shapes of text share this list. Codes 27, 28, 43 and 44 name the person as %1 and the
    // document as %2, while 30, 31, 41 and 42 name only the person; slotsOf keeps the same split.
    // A new notice code needs an entry in slotsOf too, or its placeholders stay in the text as
    // they are.
    case 27: case 28: case 30: case 31: case 41: case 42: case 43: case 44: return true;
    // Code 29 ends here although it lies between notice codes: it records that a document was
    // signed for reading and has one form only.
    default: return false;
  }
}

// Answers two questions that must agree: whether sentenceBody appends the tail, and whether
// slotsOf, in its default branch, supplies the document's four values. Adding a code here
// therefore does both, and from then on composing that entry reads Id, Name, Version and Issue
// from the object, where an error goes to the caller and not into the log. A code that also has
// its own case in slotsOf must list those four values there itself.
bool hasDocumentTail(std::int32_t code) {
  switch (code) {
    // Codes 6 and 8 are the two with their own lists in slotsOf, because they need %0 besides the
    // four values of the tail. Code 4 is left out of the run, as it has no sentence to add a tail
    // to.
    case 3: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14:
    // Code 22, a document sent to approval, takes the tail, but its outcomes 23 and 24 do not:
    // their sentences use %1 to %3 for the date, the person and the comment. With the tail added,
    // code 23 would print the date of the rejection after "Id:".
    case 18: case 22: case 29: case 39: return true;
    // Codes that end here must bring all their values in their own sentence. Code 26 has no
    // placeholders at all and gets an empty list of values.
    default: return false;
  }
}

// Chooses the template of a code. The caller passes notified as lFolder == 1, so a notice logged
// in folder 1 reads as sent and in any other folder as not sent. For all other codes the flag
// changes nothing: code 2 reads "Object deleted:" in folder 2 as well, and only the Folder column
// of the row tells the failure from the success. A failed logon does not depend on the flag, since
// it has a code of its own, 25.
QString sentence(Language language, std::int32_t code, bool notified) {
  // This test has to come first, because kSentences holds the same notice codes in their positive
  // form: without it, code 43 with folder 2 would log that the approver was notified when he was
  // not. There is also no fallback from one table to the other, so a notice code missing from
  // kNotNotified gives an empty text and not the opposite statement.
  if (isNotice(code) && !notified) return find(kNotNotified, language, code);
  // Reached by notices that were sent and by every code with a single form. A code outside the
  // table, such as 45 or -1, comes back empty from here, so no range check is needed before the
  // call.
  return find(kSentences, language, code);
}

}  // namespace server::logtext
