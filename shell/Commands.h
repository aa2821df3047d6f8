// The command ids of the two menus: one id per operation, shared by the menus, the handlers and
// the status-bar hints.
#pragma once

namespace ravlo::cmd {

// Grid window
inline constexpr int ChangeSize = 51695;
inline constexpr int Zoom = 51708;
inline constexpr int Swap = 51709;
inline constexpr int Clean = 51701;
inline constexpr int LoadAsModel = 51682;
inline constexpr int SaveAsModel = 51687;
inline constexpr int NewWalk = 51670;
inline constexpr int LookAndChange = 51691;
inline constexpr int OptimizeControl = 51663;
inline constexpr int LoadWalk = 51664;
inline constexpr int SaveWalk = 51704;
inline constexpr int SaveWalkToo = 51705;  // handled like SaveWalk
inline constexpr int ChangeParameters = 51677;
inline constexpr int Check = 51760;
inline constexpr int GenerateAllLetters = 51686;
inline constexpr int GenerateGivenLetters = 51692;
inline constexpr int GenerateGivenWords = 11843;

// Application
inline constexpr int OpenTemplate = 24332;
inline constexpr int SaveTemplate = 24333;
inline constexpr int SaveTemplateAs = 24334;
inline constexpr int Exit = 24310;
inline constexpr int SavingPlace = 51696;
inline constexpr int LoadDictionary = 51673;
inline constexpr int UnionDictionary = 11857;
inline constexpr int SubDictionary = 11860;
inline constexpr int JoinDictionary = 11862;
inline constexpr int SaveDictionary = 51689;
inline constexpr int ChangeContents = 51702;
inline constexpr int Indicate = 51703;
inline constexpr int SearchWord = 51707;
inline constexpr int ChangeLanguage = 51688;
inline constexpr int MakeAnagrams = 11842;
inline constexpr int LoadParameters = 51698;
inline constexpr int SaveParameters = 51699;
inline constexpr int AutomatedWalk = 11859;
inline constexpr int Wizard = 11852;
inline constexpr int MakeFive = 11849;
inline constexpr int Save500 = 11850;
inline constexpr int MakeBasicCrossword = 11851;
inline constexpr int DeleteWizard = 11855;
inline constexpr int CallInPenlow = 18873;
inline constexpr int WriteAndCorrect = 11847;
inline constexpr int GoToAdvanced = 11848;
inline constexpr int GoToSimple = 11858;
inline constexpr int HelpContents = 901;
inline constexpr int HelpIndex = 2001;
inline constexpr int HelpUsing = 2002;
inline constexpr int About = 2009;
inline constexpr int AboutSimple = 11856;
// Chain export ("2til6.txt"): no menu item, key or hint reaches it; only the command id, sent
// to the window as a menu command would be.
inline constexpr int ExportChains = 11861;
inline constexpr int ExportChainsToo = 18876;  // handled like ExportChains
inline constexpr int SimpleOptions = 11844;  // a pop-up's hint id
inline constexpr int AdvancedEntry = 11846;  // a pop-up's hint id

}  // namespace ravlo::cmd
