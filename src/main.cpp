// The desktop build of the client.
int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  return 0;
}
