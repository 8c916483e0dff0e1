// TTLogin: the store platform's login as the game uses it: start its services, log the player in
// (or pick up a stored login), open its community page. This desktop build has no store
// platform: a login or a check answers "not logged in" (logged; the callback never runs, as after
// a failed login), and the community page does not open.
#pragma once

#include "app/CallBack.h"

namespace tl {

class TTLogin {
 public:
  // Starts the platform's base, compliance, login and community services.
  void InitLogin();
  // The interactive login; the callback runs after a successful one.
  void LoginGame(CallBack<> callback);
  // The silent check for a stored login; the callback runs when there is one.
  void CheackLogin(CallBack<> callback);
  void OutLogin();
  void OpenClub();
  void CloseClub();
};

}  // namespace tl
