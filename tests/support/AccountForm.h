#pragma once

#include <QString>

// The rows, words and name check of the account form that registration and
// the user-name change share.
namespace AccountForm {

inline const QString Check = QStringLiteral("user.PCUNAMECK");
inline const QString NameRow = QStringLiteral("mc_User_Name");
inline const QString PasswordRow = QStringLiteral("mc_User_Password");
inline const QString AgainRow = QStringLiteral("mc_User_Password_Again");
inline const QString Checking = QStringLiteral("正在检查用户名...");

} // namespace AccountForm
