// The installer's four text tables. The texts are the installer's own, spelling included.
#include "setup/Texts.h"

#include "setup/Language.h"

namespace ravlo::setup {
namespace {

// Fields this table leaves unset keep the defaults of SetupTexts. Among the four tables only the
// German one changes backgroundFontSize and copyErrorNamesPaths, so the English, Danish and
// Spanish tables share those defaults.
SetupTexts english() {
  SetupTexts t;
  // titleShort keeps a trailing space and titleSpace has none, so the two are not interchangeable
  // where they are joined with other text.
  t.titleShort = "Crossword ";
  t.titleSpace = "CROSSWORD";
  t.titleCopyError = "Warning";
  t.backgroundTitle = "CROSSWORD";

  t.welcomeWindow = "Installation of Crossword programs";
  t.welcomeApplicationTitle = "Setup";
  // Each button triple is ordered next, cancel, back, and an '&' marks the letter Qt underlines
  // and binds as the button's shortcut. In this table the welcome, destination and general triples
  // are equal.
  t.welcomeButtons = {"&Next >", "&Cancel", "< &Back"};
  // Each entry is one paragraph: spacedLines joins them with a blank line between, joinedLines
  // with a single line break.
  t.welcomeLines = {
      "Welcome. This program will help you to install the crossword-programs on your computer.",
      "Before you continue please exit all other Windows programs.",
      "Click Cancel to quit this setup program. Click Next to continue the installation."};

  t.destinationWindow = "Choose destination location";
  // The group box title is a copy of the window title taken at this point, so a later change to
  // destinationWindow would not reach it.
  t.destinationGroup = t.destinationWindow;
  t.destinationButtons = {"&Next >", "&Cancel", "< &Back"};
  t.destinationBrowse = "B&rowse...";
  t.destinationLines = {
      "This Setup program will install the crossword program in the directory below.",
      "To install in this directory, click Next.",
      "To install the program in a different directory, click Browse and select another "
      "directory."};
  // The default installation folder is the same string in all four tables, while the default
  // program group differs per language.
  t.defaultInstallationFolder = "Tavrik";
  t.buttons = {"&Next >", "&Cancel", "< &Back"};

  t.setupTypeWindow = "Setup Type";
  t.setupTypeGroup = "Select the type of Setup you prefer:";
  // The three choices run typical, custom, compact, and setupTypeDescriptions pairs with them by
  // index. Every table keeps this order, so an index means the same type in each language.
  t.setupTypeChoices = {"Typical", "Custom", "Compact"};
  t.setupTypeDescriptions = {
      "The crossword program will be installed with the most common options. Recomended for "
      "most users.",
      "You may choose the options you want to install. Recomended for advanced users only.",
      "The crossword program will be installed with minimum use of harddisk space."};
  // The space captions of the setup-type texts and of the custom texts are separate fields, yet
  // each table gives them equal strings.
  t.spaceRequired = "Space required:";
  t.spaceAvailable = "Space available:";
  t.setupTypeDestinationGroup = "Destination directory";
  t.setupTypeBrowse = "B&rowse...";

  t.customWindow = "Select programs";
  t.customText = "Choose the programs you want to install:";
  // The three program box titles carry an article in the English and Spanish tables and none in
  // the Danish and German ones.
  t.solverBox = "The Morvex";
  t.constructionBox = "The Ravlo";
  t.drawingBox = "The Penlow";
  t.compact = "Compact installation:";
  t.mainLanguage = "Main language:";
  t.helpLanguage = "Language for online help:";
  t.dictionaryLanguage = "Primary language for dictionary:";
  t.customSpaceRequired = "Space required:";
  t.customSpaceAvailable = "Space available:";
  // languageEntries and languageOrder are parallel: entry i names the language stored at
  // languageOrder[i]. Each table puts its own language first, so index 0 is the installer's
  // language, here "English" with lang::English.
  t.languageEntries = {"English", "German", "Spanish", "Danish"};
  t.languageOrder = {lang::English, lang::German, lang::Spanish, lang::Danish};

  t.folderWindow = "Select Program Folder";
  // An empty entry becomes an empty paragraph. Example: spacedLines over {"A", "", "B"} gives
  // "A\n\n\n\nB", a wider gap than between two filled entries.
  t.folderLines = {"Setup will add program icons to the Program Folder listed below.", "",
                   "You may type a new folder name, or select one from the existing Folders "
                   "list. Click Next to continue."};
  t.folderLabel = "Program Folder:";
  t.existingFoldersLabel = "Existing Folders:";
  t.defaultProgramGroup = "Crossword";

  t.readyWindow = "Start Copying Files";
  t.readyLabel = "Current Settings:";
  // The ready text is a single paragraph here, as in the Danish table. The German and Spanish
  // tables split theirs into three entries.
  t.readyLines = {
      "Setup has enough information to start copying CROSSWORD-files to your computer. If you "
      "want to review or change any settings, click Back. If you are satisfied with the "
      "settings, click Next to begin copying files."};
  // The three headings go with readyLabel, one for each current setting: setup type, target
  // directory and target folder.
  t.headingSetupType = "Setup Type:";
  t.headingDirectory = "Target Directory:";
  t.headingFolder = "Target Folder:";

  t.copyingWindow = "The Setup program is copying files";
  t.copyingText =
      "Please wait while the crossword programs is installed to your computer (it can take up "
      "to 15-20 minutes).";

  t.completeWindow = "Setup complete";
  t.finish = "&Finish";
  // The three empty entries before the last line push it down. The German table has six entries
  // here, while the Danish and Spanish ones have seven like this table.
  t.completeLines = {"The crossword program is now installed to your computer.", "",
                     "You may launch the applications by selecting the new icons installed. Do "
                     "this through the Start Menu.",
                     "", "", "", "Click Finish to complete Setup."};
  // Two radio texts, the install choice first and the refusal second; all four tables keep that
  // order.
  t.completeRadioItems = {"Install Internet Explorer", "Do not install Internet Explorer"};

  t.chooserWindow = "Choose directory";
  t.chooserPath = "Path:";
  t.chooserFolder = "Crossword folder:";
  t.chooserDirectory = "Directory:";
  t.chooserDrive = "Drive:";
  t.chooserFreeSpace = "Space available:";
  t.chooserOk = "OK";
  t.chooserCancel = "&Cancel";
  t.chooserExplanation =
      "Please choose the directory where you want the crossword programs to be installed.";

  t.exitWindow = "Exit Setup";
  t.exitResume = "&Resume";
  t.exitExit = "E&xit Setup";
  // exitLines alternates filled and empty entries, so spaced joining leaves wider gaps between its
  // paragraphs.
  t.exitLines = {"Setup is not complete. If you quit this Setup program now, the crossword "
                 "programs will not be installed.",
                 "", "You may run the Setup program at a later time to complete the installation.",
                 "",
                 "To continue installing the program, click Resume. To quit the setup program, "
                 "click Exit Setup."};

  // enough replaces the free-space figure once it exceeds 1000 Mb, as freeSpaceText shows.
  t.enough = "Enough";
  t.messageNoProgram =
      "You have to choose to install one or more programs, before you can continue.";
  t.messageNoSpace =
      "There is not enough space on the selected drive to install the programs. Use compact "
      "installation instead, or select another drive with more space.";
  // The copy error is split into pieces with their spacing built in. copyErrorStart ends in a
  // space and copyErrorMiddle has one on each side, so two paths can sit between them.
  t.copyErrorStart = "Setup has to stop. Unfortunately it is not possible to copy from ";
  t.copyErrorMiddle = " to ";
  t.copyErrorEnd = ".";
  // The overwrite question wraps a dictionary name between overwriteStart and overwriteEnd.
  // dictionarySuffix starts with a space, while drawingWordFileName does not.
  t.overwriteStart = "Do you want to overwrite the changes, that you have made to the dictionary ";
  t.overwriteEnd = "?";
  t.dictionarySuffix = " for Ravlo";
  t.drawingWordFileName = "for Penlow";
  return t;
}

// Sets the same fields as the English table and leaves the same ones at their defaults.
SetupTexts danish() {
  SetupTexts t;
  t.titleShort = "Kryds og Tværs ";
  // Here titleSpace also ends in a space, unlike in the English, German and Spanish tables.
  t.titleSpace = "Kryds og Tværs ";
  t.titleCopyError = "Advarsel";
  t.backgroundTitle = "KRYDS OG TVÆRS";

  t.welcomeWindow = "Installation af Kryds og Tværs Programmer";
  t.welcomeApplicationTitle = "Installation";
  // All three Danish button triples, welcome, destination and general, hold the same three labels.
  t.welcomeButtons = {"&Fortsæt >", "&Afbryd", "< &Tilbage"};
  t.welcomeLines = {
      "Velkommen. Dette program vil hjælpe dig med at installere Kryds og Tværs Programmer på "
      "din computer.",
      "Inden du fortsætter med denne installation, er det bedst, hvis du lukker alle andre "
      "Windows programmer.",
      "Klik med venstre museknap på Afbryd-knappen for at forlade dette installationsprogram. "
      "Klik på Fortsæt-knappen hvis du ønsker at fortsætte."};

  t.destinationWindow = "Udpeg plads på harddisk";
  // As in English, the group title copies the window title at this point.
  t.destinationGroup = t.destinationWindow;
  t.destinationButtons = {"&Fortsæt >", "&Afbryd", "< &Tilbage"};
  t.destinationBrowse = "Gennemse...";
  t.destinationLines = {
      "Installations-programmet vil lægge Kryds og Tværs programmerne ind på din computer, i "
      "det bibliotek der er angivet nedenfor.",
      "Hvis du er tilnreds hermed, skal du bare klikke med venstre museknap på Fortsæt-knappen.",
      "Hvis du ønsker at installere Kryds og Tværs programmet i et andet bibliotek, skal du "
      "klikke på Browse-knappen for at angive et nyt bibliotek."};
  t.defaultInstallationFolder = "Tavrik";
  t.buttons = {"&Fortsæt >", "&Afbryd", "< &Tilbage"};

  t.setupTypeWindow = "Type af installation";
  t.setupTypeGroup = "Vælg installation";
  // Same typical, custom, compact order as the other tables, so a chosen index carries over
  // between languages.
  t.setupTypeChoices = {"Typisk", "Selvvalgt", "Kompakt"};
  t.setupTypeDescriptions = {
      "Her installerer du programmerne med standard opsætning. Dette anbefales for de fleste.",
      "Her kan du selv vælge hvordan programmerne installeres. Dette anbefales kun for "
      "rutinerede brugere.",
      "Her installerer du programmerne så der optages mindst mulig plads på harddisken."};
  t.spaceRequired = "Plads nødvendig:";
  t.spaceAvailable = "Plads på harddisk ialt:";
  t.setupTypeDestinationGroup = "Udpeg plads på harddisk";
  t.setupTypeBrowse = "Gennemse...";

  t.customWindow = "Vælg programmer";
  t.customText = "Vælg de programmer du ønsker at installere:";
  t.solverBox = "Morvex";
  t.constructionBox = "Ravlo";
  t.drawingBox = "Penlow";
  t.compact = "Kompakt installation:";
  t.mainLanguage = "Programmets hovedsprog:";
  t.helpLanguage = "Sprog for hjælpefiler:";
  t.dictionaryLanguage = "Primært sprog for ordbog:";
  t.customSpaceRequired = "Plads nødvendig:";
  t.customSpaceAvailable = "Plads på harddisk ialt:";
  // Danish comes first, then English, German and Spanish. languageOrder repeats that order, so
  // index 0 maps to lang::Danish.
  t.languageEntries = {"Dansk", "Engelsk", "Tysk", "Spansk"};
  t.languageOrder = {lang::Danish, lang::English, lang::German, lang::Spanish};

  t.folderWindow = "Vælg Program Mappe";
  // Two paragraphs with an empty entry between, which spacedLines turns into a double gap. The
  // English table has the same shape with different wording.
  t.folderLines = {
      "Installations-programmet vil oprette program ikoner i program mappen angivet nedenfor. "
      "Hvis du er tilfreds hermed så klik med venstre museknap på Fortsæt-knappen.",
      "",
      "Ellers kan du indtaste et nyt navn på program mappen, eller du kan vælge en fra "
      "nedenstående liste over eksisterende program mapper."};
  t.folderLabel = "Program Mappe:";
  t.existingFoldersLabel = "Eksisterende Program Mapper:";
  t.defaultProgramGroup = "Kryds og Tværs";

  t.readyWindow = "Færdiggør Installation";
  t.readyLabel = "Valgte indstillinger:";
  t.readyLines = {
      "Installations-programmet er nu klar til at færdiggøre installationen. Hvis du ønsker at "
      "ændre de valgte indstillinger, så klik med venstre museknap på Tilbage-knappen. Hvis du "
      "tilfreds med de valgte indstillinger, skal du klikke med musen på Fortsæt-knappen."};
  t.headingSetupType = "Installations type:";
  t.headingDirectory = "Installeres i biblioteket:";
  t.headingFolder = "Programikoner lægges i folderen:";

  t.copyingWindow = "Installations-processen er i gang";
  t.copyingText =
      "Vent venligst mens Kryds og Tværs programmet er ved at blive installeret på din computer "
      "(det kan tage op til 15-20 minutter).";

  t.completeWindow = "Installationen er fuldendt";
  t.finish = "&Afslut";
  t.completeLines = {"Kryds og Tværs programmet er nu installeret på din computer.", "",
                     "Du kan starte Kryds og Tværs programmerne ved at dobbelt-klikke med venstre "
                     "museknap på en af nye ikoner, der nu er installeret.",
                     "", "", "",
                     "Klik med musen på Afslut-knappen for at afslutte installations-programmet."};
  t.completeRadioItems = {"Installer MS Internet Explorer",
                          "Undlad at installere MS Internet Explorer"};

  t.chooserWindow = "Vælg bibliotek";
  t.chooserPath = "Sti:";
  t.chooserFolder = "Kryds og Tværs mappe:";
  t.chooserDirectory = "Bibliotek:";
  t.chooserDrive = "Drev:";
  t.chooserFreeSpace = "Plads til rådighed:";
  // Only this table gives the OK button a mnemonic; the English, German and Spanish tables keep a
  // plain "OK".
  t.chooserOk = "&OK";
  t.chooserCancel = "&Annuller";
  t.chooserExplanation =
      "Du skal nu angive hvor på din harddisk, du ønsker at Kryds og Tværs programmerne skal "
      "installeres.";

  t.exitWindow = "Afbryd installationen";
  // The exit buttons reuse existing labels: exitResume is the next label without " >", and
  // exitExit is the finish label.
  t.exitResume = "&Fortsæt";
  t.exitExit = "&Afslut";
  t.exitLines = {
      "Installationen af Kryds og Tværs programmerne er ikke færdig. Hvis du forlader "
      "installations programmet nu, vil du ikke kunne bruge Kryds og Tværs programmerne.",
      "",
      "Hvis du forlader installationen, kan du altid vende tilbage på et senere tidspunkt, for "
      "at færdiggøre installaionen af Kryds og Tværs programmerne.",
      "",
      "Klik med venstre museknap på Fortsæt-knappen for at fortsætte installationen. Klik på "
      "Afslut-knappen for at forlade installations-programmet."};

  t.enough = "Rigeligt";
  t.messageNoProgram =
      "Du skal vælge mindst et program, som du vil installere inden du kan gå videre.";
  // The Danish no-space message carries its own "\n\n" paragraph break inside one string, which no
  // other table's message does.
  t.messageNoSpace =
      "Der er ikke nok plads på det angivne drev, til at installere de valgte programmer.\n\n"
      "Vælg derfor kompakt installation, eller angiv et drev med mere fri plads.";
  t.copyErrorStart =
      "Installationen må desværre afbrydes, da det ikke er muligt at kopiere fra ";
  t.copyErrorMiddle = " til ";
  t.copyErrorEnd = ".";
  t.overwriteStart = "Vil du overskrive de ændringer du har lavet til ordforrådet ";
  t.overwriteEnd = "?";
  // The suffix and the drawing name are descriptive phrases here rather than program names. The
  // question is still closed by overwriteEnd.
  t.dictionarySuffix = " for byggeprogrammet";
  t.drawingWordFileName = "for tegneprogrammet";
  return t;
}

// The only table that changes backgroundFontSize and copyErrorNamesPaths, and the only one whose
// copyErrorMiddle and copyErrorEnd stay unset.
SetupTexts german() {
  SetupTexts t;
  t.titleShort = "KREUZWORTRÄTSEL ";
  t.titleSpace = "KREUZWORTRÄTSEL";
  t.titleCopyError = "Warnung";
  t.backgroundTitle = "KREUZWORTRÄTSEL";
  // The background title size is 26 for this table; the other tables keep the SetupTexts default.
  t.backgroundFontSize = 26;

  t.welcomeWindow = "SETUP";
  t.welcomeApplicationTitle = "SETUP";
  t.welcomeButtons = {"&Weiter >", "&Abbrechen", "< &Zurück"};
  // Four welcome paragraphs here against three in the other tables.
  t.welcomeLines = {
      "Willkommen zur KREUZWORTRÄTSEL Installation.",
      "Es wird empfohlen, daß Sie alle Windows Programme beenden, bevor Sie SETUP fortsetzen. "
      "Über ALT + TAB können Sie zwischen den Programmen wechseln. Sichern Sie Ihre Arbeit und "
      "beenden Sie die geöffneten Anwendungen.",
      "Warnung: Dieses Programm ist urheberrechtlich geschützt. Unerlaubte Vervielfältigung oder "
      "Verbreitung des Programms oder von Teilen davon ist strafbar.",
      "Um die Installation fortzusetzen, klicken Sie auf 'Weiter'. Mit 'Abbrechen' verlassen Sie "
      "das Installationsprogramm."};

  t.destinationWindow = "Platz auf der Festplatte angeben";
  t.destinationGroup = t.destinationWindow;
  // The destination triple differs from the general buttons only in its next label, "&Nächste >"
  // against "&Weiter >".
  t.destinationButtons = {"&Nächste >", "&Abbrechen", "< &Zurück"};
  t.destinationBrowse = "B&rowse...";
  t.destinationLines = {
      "Das Installationsprogramm wird den Kreuzworträtselprogram auf Ihren Computer einlegen. In "
      "die Bibliothek die unten angegeben ist.",
      "Wenn es da ist, sollen Sie bloß mit der linken Maustaste auf die 'Nächste'-Taste klicken.",
      "Wenn Sie wünschen den Kreuzworträtselprogram in eine andere Bibliothek zu installieren, "
      "müssen Sie auf die 'Browse'-Taste klicken um eine neue Bibliothek anzugeben."};
  t.defaultInstallationFolder = "Tavrik";
  t.buttons = {"&Weiter >", "&Abbrechen", "< &Zurück"};

  t.setupTypeWindow = "SETUP Type";
  t.setupTypeGroup = "Wählen Sie die Installation";
  t.setupTypeChoices = {"Typisch", "Manuell", "Kompakt"};
  t.setupTypeDescriptions = {
      "Das Programm wird mit den gängigen Anwendungen installiert. Für die meisten Benutzer "
      "empfohlen.",
      "Hier legen Sie die zu installierenden Optionen selbst fest. Für erfahrene Benutzer "
      "empfohlen.",
      "Das Programm wird mit den minimal benötigten Optionen installiert."};
  t.spaceRequired = "Benötigter Speicherplatz:";
  t.spaceAvailable = "Vorhandener Speicherplatz:";
  t.setupTypeDestinationGroup = "Zielverzeichnis";
  // In this table the setup-type browse label differs from destinationBrowse, as it does in the
  // Spanish one.
  t.setupTypeBrowse = "&Durchsuchen...";

  t.customWindow = "SETUP wählen";
  t.customText = "Wählen Sie die Programme, die Sie installieren möchten:";
  t.solverBox = "Morvex";
  t.constructionBox = "Ravlo";
  t.drawingBox = "Penlow";
  t.compact = "Kompakt:";
  t.mainLanguage = "Sprache des Programms:";
  t.helpLanguage = "Sprache der Hilfsdateien:";
  t.dictionaryLanguage = "Sprache der Wörterbücher:";
  t.customSpaceRequired = "Benötigter Speicherplatz:";
  t.customSpaceAvailable = "Vorhandener Speicherplatz:";
  t.languageEntries = {"Deutsch", "Englisch", "Spanisch", "Dänisch"};
  // German comes first, then English, Spanish and Danish, an order unlike the Danish table's. An
  // index into languageEntries therefore names a language only together with this table's
  // languageOrder.
  t.languageOrder = {lang::German, lang::English, lang::Spanish, lang::Danish};

  t.folderWindow = "SETUP Name der Programmgruppe";
  t.folderLines = {
      "SETUP fügt in die unten aufgeführte Programmgruppe neue Symbole hinzu. Sie können einen "
      "neuen Ordnernamen eingeben oder einen aus der Liste 'Vorhandene Ordner' auswählen.",
      "", "Wählen Sie 'Weiter', um den Vorgang fortzusetzen."};
  t.folderLabel = "Programmgruppe:";
  t.existingFoldersLabel = "Vorhandene Ordner:";
  t.defaultProgramGroup = "Rätsel";

  t.readyWindow = "SETUP fertig zur Installation";
  t.readyLabel = "Gewählten Einstellungen:";
  t.readyLines = {
      "SETUP ist jetzt bereit, die Installation auf Ihrem Computer durchzuführen. Klicken Sie "
      "auf 'Zurück', wenn Sie die gewählte Einstellungen nochmals ändern möchten.",
      "", "Mit 'Weiter' starten Sie die Installation mit den gewählten Einstellungen."};
  t.headingSetupType = "Der Typ vom Installieren:";
  t.headingDirectory = "Zielverzeichnis:";
  t.headingFolder = "Zielordner:";

  t.copyingWindow = "SETUP ist gestartet";
  t.copyingText =
      "KREUZWORTRÄTSEL  wird gerade auf Ihrem Computer installiert. Bitte haben Sie einen "
      "Moment Geduld.";

  t.completeWindow = "SETUP ist fertig";
  t.finish = "&Beenden";
  // Six entries, one fewer than in the other tables, ending in an empty one. spacedLines therefore
  // ends this text with a "\n\n" separator and no paragraph after it.
  t.completeLines = {"KREUZWORTRÄTSEL ist jetzt auf Ihrem Computer installiert worden.", "",
                     "Über die Taskleiste Start, im Ordner Programme finden Sie das Untermenü "
                     "Tavrik. Mit den darin installierten Verknüpfungen können Sie die "
                     "gewünschten Programme starten.",
                     "", "Beenden Sie jetzt das Installationsprogramm SETUP.", ""};
  t.completeRadioItems = {"Internet Explorer installieren", "Internet Explorer nicht installieren"};

  t.chooserWindow = "Bibliothek wählen";
  t.chooserPath = "Pfad:";
  t.chooserFolder = "Rätsel ordner:";
  t.chooserDirectory = "Bibliothek:";
  t.chooserDrive = "Laufwerk:";
  t.chooserFreeSpace = "Vorhandener Speicherplatz:";
  t.chooserOk = "OK";
  t.chooserCancel = "&Abbrechen";
  t.chooserExplanation =
      "Geben Sie an, wo auf der Festplatte KREUZWORTRÄTSEL installiert werden soll.";

  t.exitWindow = "SETUP abbrechen";
  // exitExit reuses the cancel label "&Abbrechen", while exitResume has its own "&Fortsetzen >".
  t.exitResume = "&Fortsetzen >";
  t.exitExit = "&Abbrechen";
  t.exitLines = {"SETUP wurde nicht abgeschlossen. Wenn Sie SETUP jetzt verlassen, wird "
                 "KREUZWORTRÄTSEL nicht installiert.",
                 "", "Klicken Sie auf 'Abbrechen', wenn Sie das SETUP verlassen möchten.",
                 "Klicken Sie auf 'Fortsetzen', wenn Sie zur Installation zurückkehren wollen."};

  t.enough = "Genug";
  t.messageNoProgram =
      "Sie müssen mindestens ein Programm oder mehr auswählen, um die Installation fortzuführen.";
  t.messageNoSpace =
      "Es gibt nicht genügend Speicherplatz auf Ihrer Festplatte. Wählen Sie deshalb die "
      "kompakte Installation oder richten Sie auf Ihrer Festplatte mehr Speicherkapazität ein.";
  // A full sentence without source or target. copyErrorNamesPaths false goes with it, and
  // copyErrorMiddle and copyErrorEnd are not set here.
  t.copyErrorStart =
      "Die Installation muß leider abgebrochen werden, da ein Kopierfehler aufgetreten ist.";
  t.copyErrorNamesPaths = false;
  // The question splits differently here: its verb sits in dictionarySuffix and
  // drawingWordFileName. overwriteEnd adds only the question mark, as in every table.
  t.overwriteStart = "Möchten Sie die Änderungen für das Wörterbuch ";
  t.overwriteEnd = "?";
  t.dictionarySuffix = " für den Ravlo überschreiben";
  t.drawingWordFileName = "Penlow überschreiben";
  return t;
}

// Sets the same fields as the English table, but with its own group title below.
SetupTexts spanish() {
  SetupTexts t;
  t.titleShort = "Crucigramas ";
  t.titleSpace = "Crucigramas";
  t.titleCopyError = "Alerta";
  t.backgroundTitle = "CRUCIGRAMAS";

  t.welcomeWindow = "Instalación del programa de crucigramas";
  t.welcomeApplicationTitle = "Instalación";
  t.welcomeButtons = {"&Próximo >", "&Cancelar", "< &Atrás"};
  t.welcomeLines = {
      "Bien venido a las programas de Crucigrama. Con la ayuda de este programa tendrá Usted la "
      "oportunidad de instalar los programas en su ordenador.",
      "Antes de comenzar a instalar el programa deberá apagar los otros programas que se "
      "encuentren en funcionamiento.",
      "Con ayuda del botón \"Cancelar\" podrá salir sin la necesidad de instalar los programas. "
      "Pulsando el botón \"Próximo\" puede Ud.  continuar el proceso."};

  t.destinationWindow = "Elegir el sitio de destinación";
  // The only table whose destinationGroup is its own text rather than a copy of destinationWindow.
  t.destinationGroup = "Sitio de destinación.";
  t.destinationButtons = {"&Próximo >", "&Cancelar", "< &Atrás"};
  t.destinationBrowse = "Explorar...";
  t.destinationLines = {
      "El programa de instalación de el programa de Crucigramas pondrá los archivos en este "
      "directorio.",
      "Para instalar el programa en este directorio, pulse el botón \"Próximo\".",
      "Para instalar en otros directorios, pulse \"Explorar\" y elija otro directorio."};
  t.defaultInstallationFolder = "Tavrik";
  t.buttons = {"&Próximo >", "&Cancelar", "< &Atrás"};

  t.setupTypeWindow = "Tipo de instalación";
  t.setupTypeGroup = "Elija el tipo de instalación que Ud. prefiere:";
  t.setupTypeChoices = {"Clásico", "Sofisticado", "Compacto"};
  t.setupTypeDescriptions = {
      "el programa de Crucigramas será instalado por la vía mas común. Recomendada para los "
      "demás usuarios.",
      "Deberá seleccionar la opción para instalar. Recomendada solamente para usuarios "
      "avanzados.",
      "el programa de Crucigramas será instalado para usar el mínimo espacio posible en el disco "
      "duro."};
  t.spaceRequired = "Espacio necesario:";
  t.spaceAvailable = "Espacio disponible:";
  t.setupTypeDestinationGroup = "Directorio de destino";
  t.setupTypeBrowse = "&Explorar...";

  t.customWindow = "Seleccione los programas";
  t.customText = "Elija qué programas desea Ud. instalar:";
  t.solverBox = "El Morvex";
  t.constructionBox = "El Ravlo";
  t.drawingBox = "El Penlow";
  t.compact = "Instalación compacta:";
  t.mainLanguage = "Lengua del programa:";
  t.helpLanguage = "Lengua de ayuda (on-line):";
  t.dictionaryLanguage = "Lengua del diccionario:";
  t.customSpaceRequired = "Espacio necesario:";
  t.customSpaceAvailable = "Espacio disponible:";
  t.languageEntries = {"Castellano", "Inglés", "Alemán", "Danés"};
  // Spanish comes first, then English, German and Danish, with languageOrder in step.
  t.languageOrder = {lang::Spanish, lang::English, lang::German, lang::Danish};

  t.folderWindow = "Seleccione el nombre del grupo de programas";
  // A single paragraph; the other tables split their folder text into entries with an empty one
  // between.
  t.folderLines = {
      "El programa de instalación añade un icono para los grupos de programas que se encuentran "
      "más abajo. Si Ud. quiere otros nombres, escríbalo en el caja o elíjalo en el grupo de la "
      "lista existente."};
  t.folderLabel = "El nombre del grupo:";
  t.existingFoldersLabel = "Otros grupos:";
  t.defaultProgramGroup = "Crucigrama";

  t.readyWindow = "Comienza copias de archivos";
  t.readyLabel = "Colocación actual:";
  // Three filled paragraphs, without the empty entry the German ready text has.
  t.readyLines = {
      "El programa de instalación  ha recibido la suficiente información para poder comenzar la "
      "copia de archivos en su ordenador.",
      "Desea Ud. ver o cambiar una colocación, deberá oprimir \"Atrás\".",
      "De quedar Ud. satisfecho con la colocación deberá pulsar \"Próximo\" para empezar la "
      "copia de archivos."};
  t.headingSetupType = "Tipo del instalaciòn:";
  t.headingDirectory = "Destino:";
  // headingFolder and folderLabel hold the same text in this table.
  t.headingFolder = "El nombre del grupo:";

  t.copyingWindow = "El programa de instalación está copiando archivos";
  t.copyingText =
      "Por Favor, espere a que el programa de Crucigramas sea  instalado en su ordenador (es "
      "posible que el proceso de instalación dure de 15 a 20 minutos).";

  t.completeWindow = "Instalación terminada";
  t.finish = "&Terminar";
  t.completeLines = {"El proceso de instalación ha sido completado.", "",
                     "Si desea comenzar a usar los programas de Crucigramas, deberá oprimir en el "
                     "botón de empezar, donde aparecerán los nuevos iconos instalados.",
                     "", "", "", "Oprima Terminar para acabar la instalación."};
  t.completeRadioItems = {"Instalar Internet Explorer", "No instalar Internet Explorer"};

  t.chooserWindow = "Elija un directorio";
  t.chooserPath = "Destino:";
  t.chooserFolder = "El nombre del Grupo:";
  t.chooserDirectory = "Directorio:";
  t.chooserDrive = "Disc drive:";
  t.chooserFreeSpace = "Espacio disponible:";
  t.chooserOk = "OK";
  t.chooserCancel = "&Cancelar";
  t.chooserExplanation =
      "Por favor elija Ud. el directorio a donde los programas de Crucigramas deberán ser "
      "instalados.";

  t.exitWindow = "Salida de la instalación";
  t.exitResume = "&Reanudar";
  t.exitExit = "&Salir";
  t.exitLines = {"La instalación no ha sido completada. Los programas del crucigramas no serán "
                 "instalados si Ud. sale de este ahora.",
                 "",
                 "Ud. tiene la posibilidad se salir y de empezar de nuevo el proceso de "
                 "instalación.",
                 "",
                 "Para continuar la instalación pulse ahora \"Reanudar\". Pulse  \"Salir\" si "
                 "desea parar el proceso."};

  t.enough = "Suficiente";
  t.messageNoProgram =
      "Ud. deberá elegir uno o varios programas para la instalación antes de continuar.";
  t.messageNoSpace =
      "No existe el espacio suficiente en el disco duro para los programas. Utilice la "
      "instalación compacto, o seleccione otro disco duro con mayor espacio.";
  // The pieces follow the English spacing layout.
  t.copyErrorStart = "El programa de instalación ha sido interrumpido. Es imposible copiar de ";
  t.copyErrorMiddle = " para ";
  t.copyErrorEnd = ".";
  t.overwriteStart = "Desea sustituir los cambios que Ud. ha debo en el diccionario ";
  t.overwriteEnd = "?";
  t.dictionarySuffix = " para el Ravlo";
  t.drawingWordFileName = "para el Penlow";
  return t;
}

}  // namespace

// The tables are built once, on the first call, in a function-local static, whose initialization
// C++11 makes thread-safe. The returned references stay valid until the program exits. Index 0 is
// English, which also serves every table language other than Danish, German and Spanish.
const SetupTexts& setupTexts(int language) {
  static const SetupTexts tables[] = {english(), danish(), german(), spanish()};
  switch (tableLanguage(language)) {
    case lang::Danish: return tables[1];
    case lang::German: return tables[2];
    case lang::Spanish: return tables[3];
    default: return tables[0];
  }
}

// Example: {"A", "B", "C"} gives "A\n\nB\n\nC" with no trailing break. An empty list gives "", and
// a single line comes back unchanged.
std::string spacedLines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (i + 1 < lines.size()) out += "\n\n";
  }
  return out;
}

// Example: {"A", "", "B"} gives "A\n\nB", the empty entry yielding one blank line. An empty list
// gives "".
std::string joinedLines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace ravlo::setup
