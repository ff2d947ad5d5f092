window.TRANSFER_TEXTS = {
  title: 'Wi-Fi传书',
  codeLabel: '请输入手机上显示的访问码',
  confirm: '确定',
  wrongCode: '访问码不正确，请重新输入',
  locked: '访问码错误次数过多，请在手机上重新打开Wi-Fi传书',
  unreachable: '无法连接手机，请确认手机停留在Wi-Fi传书页面',
  upload: '上传',
  uploadHint: '仅支持TXT格式的文件，上传过程中请勿离开手机上的传书页面',
  uploaded: '上传成功',
  failed: '上传失败',
  books: '手机上的书',
  name: '书名',
  size: '大小',
  download: '下载',
  noBooks: '还没有书'
};
