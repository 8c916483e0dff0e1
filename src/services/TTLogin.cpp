#include "services/TTLogin.h"

#include "util/BaseDebug.h"

namespace tl {

void TTLogin::InitLogin() {
  BaseDebug::println("TTLogin.InitLogin: no store platform on this machine; logins answer 未登录");
}

void TTLogin::LoginGame(CallBack<> /*callback*/) {
  BaseDebug::println("当前未登录");
}

void TTLogin::CheackLogin(CallBack<> /*callback*/) {
  BaseDebug::println("当前未登录");
}

void TTLogin::OutLogin() {
  BaseDebug::println("TTLogin.OutLogin: not logged in");
}

void TTLogin::OpenClub() {
  BaseDebug::println("TTLogin.OpenClub: no store platform on this machine; no community page");
}

void TTLogin::CloseClub() {}

}  // namespace tl
