// Points the leak sanitizer at the suppressions beside the tests (lsan.supp); without the
// sanitizer nothing calls this.
extern "C" const char* __lsan_default_options() {
  return "suppressions=" TL_TEST_DIR "/lsan.supp";
}
